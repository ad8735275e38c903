// A request whose answer a window waits for before it asks again: the sequence number it went out under, which the
// answer's frame index echoes, and the link it went out on. A link that has dropped since took the request with it,
// and no answer to it will ever come.
#pragma once

#include <cstdint>

class AwaitedRequest {
public:
    /// Marks the next request sent as the awaited one; call it right before sending.
    void markNext();
    /// The request is out, on a link that still stands, and its answer has not come.
    bool isOut() const;
    /// An answer with this frame index has been handled; true when it was the awaited one's.
    bool answered(int index);
    /// Stops waiting, whatever is out.
    void clear() { m_out = false; }

private:
    bool m_out = false;
    int32_t m_sequence = 0;
    int32_t m_link = 0;
};
