// Base64 of the controller images in the firmware update files (standard
// alphabet, "=" fill, no line breaks).
#pragma once

// Decodes textLength characters of text into out, at most capacity bytes;
// characters outside the alphabet ("=", line breaks, blanks) are skipped.
// Groups of four characters give three bytes, a last group of two or three
// one or two; decoding stops before a group would pass the capacity. A
// capacity below 4 or an empty text gives 0. Returns the bytes written.
unsigned Base64Decode(const char* text, unsigned char* out, unsigned textLength, unsigned capacity);

// Encodes length bytes of data into out: at most capacity - 1 characters and
// a terminating NUL (capacity 0 stores nothing). The whole input is read in
// any case. Returns the characters stored, without the NUL.
unsigned Base64Encode(const unsigned char* data, char* out, unsigned length, unsigned capacity);
