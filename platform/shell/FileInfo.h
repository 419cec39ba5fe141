#pragma once
// SHGetFileInfoA: what the shell knows about a file or folder (icon, display name, type name,
// attributes), either from the file itself or, with SHGFI_USEFILEATTRIBUTES, from the name and
// the attributes the caller gives, without touching the file.

#include "platform/kernel/Handles.h"

#include <cstdint>
#include <string>

namespace win {

using DWORD_PTR = uintptr_t;

inline constexpr UINT SHGFI_LARGEICON = 0x0;
inline constexpr UINT SHGFI_SMALLICON = 0x1;
inline constexpr UINT SHGFI_OPENICON = 0x2;
inline constexpr UINT SHGFI_SHELLICONSIZE = 0x4;
inline constexpr UINT SHGFI_USEFILEATTRIBUTES = 0x10;
inline constexpr UINT SHGFI_ICON = 0x100;
inline constexpr UINT SHGFI_DISPLAYNAME = 0x200;
inline constexpr UINT SHGFI_TYPENAME = 0x400;
inline constexpr UINT SHGFI_ATTRIBUTES = 0x800;
inline constexpr UINT SHGFI_SYSICONINDEX = 0x4000;
inline constexpr UINT SHGFI_LINKOVERLAY = 0x8000;
inline constexpr UINT SHGFI_SELECTED = 0x10000;

// Attribute bits returned with SHGFI_ATTRIBUTES.
inline constexpr DWORD SFGAO_CANCOPY = 0x1;
inline constexpr DWORD SFGAO_CANMOVE = 0x2;
inline constexpr DWORD SFGAO_CANRENAME = 0x10;
inline constexpr DWORD SFGAO_CANDELETE = 0x20;
inline constexpr DWORD SFGAO_READONLY = 0x40000;
inline constexpr DWORD SFGAO_HIDDEN = 0x80000;
inline constexpr DWORD SFGAO_STREAM = 0x400000;
inline constexpr DWORD SFGAO_FILESYSANCESTOR = 0x10000000;
inline constexpr DWORD SFGAO_FOLDER = 0x20000000;
inline constexpr DWORD SFGAO_FILESYSTEM = 0x40000000;

struct SHFILEINFOA {
    HICON hIcon;
    int iIcon = 0;
    DWORD dwAttributes = 0;
    char szDisplayName[260] = {};
    char szTypeName[80] = {};
};

// Fills the fields that flags ask for and returns nonzero on success; 0 when the path is
// empty, info is too small for the record (size counts bytes) or the file does not exist
// (without SHGFI_USEFILEATTRIBUTES). An icon returned in hIcon belongs to the caller. With
// SHGFI_SYSICONINDEX, iIcon is the icon's number in the system icon library.
DWORD_PTR SHGetFileInfoA(const std::string& path, DWORD fileAttributes, SHFILEINFOA* info,
                         UINT size, UINT flags);

} // namespace win
