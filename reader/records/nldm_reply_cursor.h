// A running read position in reply or notification data of known length:
// every read either takes bytes that lie within the data or fails and leaves
// the position where it was.
#pragma once

class NLDM_ReplyCursor {
public:
    NLDM_ReplyCursor(const unsigned char* data, int length, int pos)
        : m_data(data), m_length(data && length > 0 ? length : 0), m_pos(pos) {}

    int Pos() const { return m_pos; }
    int Length() const { return m_length; }
    // Bytes left from the position on (0 for a position outside the data).
    int Left() const { return m_pos >= 0 && m_pos <= m_length ? m_length - m_pos : 0; }

    // The next n bytes, or null when fewer are left.
    const unsigned char* Take(int n) {
        if (n < 0 || n > Left()) return nullptr;
        const unsigned char* at = m_data + m_pos;
        m_pos += n;
        return at;
    }
    bool Byte(unsigned char& out) {
        const unsigned char* at = Take(1);
        if (at) out = *at;
        return at != nullptr;
    }
    // A 16-bit number, high byte first.
    bool Word(unsigned int& out) {
        const unsigned char* at = Take(2);
        if (at) out = static_cast<unsigned int>(at[0] << 8 | at[1]);
        return at != nullptr;
    }
    bool Skip(int n) { return Take(n) != nullptr; }
    // The next byte without taking it.
    bool Peek(unsigned char& out) const {
        if (Left() < 1) return false;
        out = m_data[m_pos];
        return true;
    }
    // Moves forward to pos; never back and never past the data.
    bool SkipTo(int pos) {
        if (pos <= m_pos) return true;
        return Skip(pos - m_pos);
    }

private:
    const unsigned char* m_data;
    int m_length;
    int m_pos;
};
