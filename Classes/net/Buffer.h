// A growable byte queue: bytes go in at the back and come out at the front. It takes no lock and converts no byte
// order; the socket guards each of its buffers and converts header fields before it appends them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class Buffer {
public:
    Buffer() = default;
    /// Storage of that many bytes, none held.
    explicit Buffer(int capacity);
    ~Buffer() = default;
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    /// Appends the bytes, growing the storage when they do not fit.
    bool Write(const void* bytes, int length);
    /// Appends the value's bytes as they lie in memory.
    bool Write(int32_t value) { return Write(&value, sizeof value); }
    bool Write(uint16_t value) { return Write(&value, sizeof value); }
    bool Write(char value) { return Write(&value, sizeof value); }
    /// Appends the length as an int32, then the bytes.
    bool Write(const std::string& text);

    /// Takes length bytes from the front; false, with nothing changed, when fewer are held.
    bool Read(void* destination, int length);
    bool Read(int32_t& value) { return Read(&value, sizeof value); }
    bool Read(uint16_t& value) { return Read(&value, sizeof value); }
    bool Read(char& value) { return Read(&value, sizeof value); }
    /// The counterpart of `Write(text)`; when the bytes fall short the length stays taken.
    bool Read(std::string& text);

    /// Drops count bytes from the front; callers never drop more than is held.
    void Remove(int count);
    /// Holds nothing; the storage stays.
    void Clear() { m_size = 0; }

    int GetSize() const { return m_size; }
    int GetCapacity() const { return m_capacity; }
    /// The first held byte.
    char* GetBufferOffset() { return m_data.get(); }
    const char* GetBufferOffset() const { return m_data.get(); }
    /// The first free byte.
    char* GetBuffer() { return m_data.get() + m_size; }
    int GetSpace() const { return m_capacity - m_size; }
    /// Counts bytes that the caller wrote at `GetBuffer()`.
    void IncrementWritten(int count) { m_size += count; }

private:
    /// Room added beyond what an append needs, when doubling is not enough.
    static constexpr int kGrowthSlack = 1024;

    std::unique_ptr<char[]> m_data;
    int32_t m_capacity = 0;
    int32_t m_size = 0;
};
