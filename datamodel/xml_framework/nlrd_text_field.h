// Fixed-size text fields of the master-database records: a text is stored
// with its terminating zero when it fits, and the field can be read back as
// a string.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

// Copies text into field when it has at most N - 1 characters; returns false
// (field unchanged) when it does not fit.
template <std::size_t N>
bool StoreTextField(char (&field)[N], const std::string& text) {
    if (text.size() >= N) return false;
    std::memcpy(field, text.data(), text.size());
    field[text.size()] = '\0';
    return true;
}

// Copies text into field, cut to what fits.
template <std::size_t N>
void StoreTextFieldCut(char (&field)[N], const std::string& text) {
    const std::size_t length = text.size() < N ? text.size() : N - 1;
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

// The field's text up to its terminating zero (never past the field).
template <std::size_t N>
std::string TextField(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}
