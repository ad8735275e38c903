// The small panel that names a bookmark for one world tile and chooses its kind, to add it or to edit it.
#pragma once

#include "view/popup/BasePopWindow.h"

#include <cstdint>
#include <string>

namespace engine {
class ControlButton;
class EditBox;
class Sprite;
} // namespace engine

class RVLabel;

class AddFavoritePosWindow : public engine::Creatable<AddFavoritePosWindow, BasePopWindow> {
public:
    static constexpr int kNameLength = 15;
    /// The side of the touch square over each kind icon.
    static constexpr float kIconTouchSide = 90;

    AddFavoritePosWindow();
    ~AddFavoritePosWindow() override;

    virtual bool init(uint32_t gridIndex, const std::string& name, int32_t kind, bool edit);

    void onClickIconByType(int32_t kind);
    void onClickOk(engine::Ref* sender, engine::ControlEvent event);
    void onClickClose(engine::Ref* sender, engine::ControlEvent event);
    /// Removes the panel from its parent.
    void closeThis();

    int32_t getKind() const { return m_kind; }
    const std::string& getName() const { return m_name; }
    engine::EditBox* getNameInput() const { return m_nameInput; }

private:
    void bindLayout(LayoutBindings& bind) override;

    uint32_t m_gridIndex = 0;
    std::string m_name;
    int32_t m_kind = 0;
    bool m_edit = false;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<RVLabel> m_location;
    SafeObject<RVLabel> m_choLabel;
    SafeObject<engine::Node> m_editTitleNode;
    SafeObject<engine::Sprite> m_icon1;
    SafeObject<engine::Sprite> m_icon2;
    SafeObject<engine::Sprite> m_icon3;
    SafeObject<engine::Sprite> m_selectSprite;
    SafeObject<engine::EditBox> m_nameInput;
    SafeObject<RVLabel> m_titleNew;
    SafeObject<engine::ControlButton> m_btnOk;
};
