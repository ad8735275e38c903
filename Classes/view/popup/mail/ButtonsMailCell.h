// The one-button row at the foot of a report: collecting a system mail's reward, or opening a battle report's
// detail window.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/scene/Node.h"

#include <string_view>

class MailDataInfo;

namespace engine {
class ControlButton;
}

class ButtonsMailCell : public engine::Creatable<ButtonsMailCell, engine::Node>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "LetterButtonItem";

    ButtonsMailCell();
    ~ButtonsMailCell() override;

    virtual bool init(MailDataInfo* mail);
    /// True when the reward is already taken: the button is then disabled.
    void setButtonEnabled(bool taken);
    void buttonCallBack();

    engine::ControlButton* getButton() const { return m_button; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    /// Not retained: the reading window above the cell keeps the record.
    MailDataInfo* m_mail = nullptr;
    SafeObject<engine::ControlButton> m_button;
};
