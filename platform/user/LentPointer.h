#pragma once
// Messages carry 32-bit parameters, which cannot hold a pointer on this machine. A record that a
// message hands to a window procedure (a measure or draw request, a hook's message, a text
// buffer) is lent under a token for the duration of the call: the sender keeps the record and a
// LentPointer alive while it sends, and the receiver turns the token back into a pointer of the
// same type. A token that has expired, or that names a record of another type, gives null.

#include "platform/kernel/Handles.h"

#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace user {

win::LPARAM lendPointer(void* pointer, std::type_index type);
void returnPointer(win::LPARAM token);
void* lentPointer(win::LPARAM token, std::type_index type);

} // namespace user

namespace win {

template <class T> class LentPointer {
public:
    explicit LentPointer(T* pointer)
        : token_(user::lendPointer(const_cast<std::remove_const_t<T>*>(pointer), typeid(T))) {}
    ~LentPointer() { user::returnPointer(token_); }
    LentPointer(const LentPointer&) = delete;
    LentPointer& operator=(const LentPointer&) = delete;

    LPARAM token() const { return token_; }

private:
    LPARAM token_;
};

// The record a message's parameter lends, or null when the value is no live token of type T.
template <class T> T* LParamTo(LPARAM value) {
    return static_cast<T*>(user::lentPointer(value, typeid(T)));
}

} // namespace win
