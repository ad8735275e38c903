// What a window implements to hear the text events of its platform edit box.
#pragma once

class OSEditBoxDelegate {
public:
    virtual ~OSEditBoxDelegate() = default;
    /// `OSEditBox::kEventBegan`, `kEventEnded` or `kEventChanged`.
    virtual void onTextEvent(int code) {}
};
