#pragma once
// Folder searches: FindFirstFileA opens a search for the names of one folder that match a
// pattern ("C:\DATA\*.*", "notes.txt"), FindNextFileA steps through them, FindClose ends the
// search. Patterns use "*" and "?" and match names without regard to case; "*.*" matches every
// name, with or without a dot. A folder that is not a drive's root also lists "." and "..", as
// on the platform. Names come in order without regard to case (ASCII letters folded), as the
// platform's file system keeps its folders. Each entry comes with its attributes, size and
// three file times.

#include "platform/kernel/Handles.h"

#include <cstdint>
#include <string>

namespace win {

// A point in time: 100-nanosecond intervals since 1601-01-01 00:00 UTC, in two halves.
struct FILETIME {
    DWORD dwLowDateTime = 0;
    DWORD dwHighDateTime = 0;
};

struct WIN32_FIND_DATAA {
    DWORD dwFileAttributes = 0;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh = 0;
    DWORD nFileSizeLow = 0;
    DWORD dwReserved0 = 0;
    DWORD dwReserved1 = 0;
    char cFileName[260] = {};
    char cAlternateFileName[14] = {};
};

using HFIND = Handle<struct HFINDTag>;
// What FindFirstFileA returns when nothing matches or the folder cannot be read.
inline constexpr HFIND INVALID_HANDLE_VALUE{};

HFIND FindFirstFileA(const std::string& pattern, WIN32_FIND_DATAA* data);
// FALSE once the search has no more names (or for a handle that is not an open search).
BOOL FindNextFileA(HFIND search, WIN32_FIND_DATAA* data);
BOOL FindClose(HFIND search);

// Searches still open (tests check that an operation closed its own).
size_t openFindCount();

namespace kernel {

// How much of each entry a search reads. Names takes what the folder listing itself tells: the
// name, and as attributes the directory bit (archive for anything else) and hidden for a name
// with a leading dot; size, times and the read-only bit stay 0. It spares a look at every file
// (links and entries of unknown type are still looked at, through the link), for listings that
// need names and folders only. Same order, same handles as FindFirstFileA, whose entries are
// Full.
enum class FindDetail { Full, Names };

HFIND findFirstFile(const std::string& pattern, WIN32_FIND_DATAA* data, FindDetail detail);

} // namespace kernel

} // namespace win
