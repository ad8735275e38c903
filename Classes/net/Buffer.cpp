/*
 * Keeps the held bytes at the start of one heap block: an append copies to m_size, and a take from
 * the front shifts the rest down.
 */
#include "net/Buffer.h"

#include <cstring>
#include <new>

Buffer::Buffer(int capacity) : m_data(capacity > 0 ? new(std::nothrow) char[capacity] : nullptr)
{
    m_capacity = m_data ? capacity : 0;
}

bool Buffer::Write(const void* bytes, int length)
{
    if (length <= 0) {
        return true;
    }
    const int64_t needed = int64_t{m_size} + length;
    if (needed > m_capacity) {
        // Empty storage given 10 bytes grows to 1034; a full 4096 given 1 more grows to 8192,
        // since doubling beats 5121. The 64-bit sums let the limit check see a size that int32_t
        // could not hold.
        const int64_t doubled = int64_t{m_capacity} * 2;
        const int64_t capacity = doubled > needed + kGrowthSlack ? doubled : needed + kGrowthSlack;
        if (capacity > INT32_MAX) {
            return false;
        }
        // The old block stays until the new one exists, so a failed growth loses no held bytes.
        std::unique_ptr<char[]> grown(new (std::nothrow) char[capacity]);
        if (!grown) {
            return false;
        }
        if (m_size > 0) {
            std::memcpy(grown.get(), m_data.get(), m_size);
        }
        m_data = std::move(grown);
        m_capacity = static_cast<int32_t>(capacity);
    }
    std::memcpy(m_data.get() + m_size, bytes, length);
    m_size += length;
    return true;
}

bool Buffer::Write(const std::string& text)
{
    if (!Write(static_cast<int32_t>(text.size()))) {
        return false;
    }
    return Write(text.data(), static_cast<int>(text.size()));
}

bool Buffer::Read(void* destination, int length)
{
    if (length < 0 || length > m_size) {
        return false;
    }
    if (length > 0) {
        std::memcpy(destination, m_data.get(), length);
        Remove(length);
    }
    return true;
}

bool Buffer::Read(std::string& text)
{
    int32_t length = 0;
    // A negative length is refused here, before resize would take it as a huge unsigned size.
    if (!Read(length) || length < 0) {
        return false;
    }
    text.resize(length);
    return Read(text.data(), length);
}

void Buffer::Remove(int count)
{
    m_size -= count;
    if (m_size > 0) {
        // The two ranges can overlap, which memcpy does not allow.
        std::memmove(m_data.get(), m_data.get() + count, m_size);
    }
}
