// The nodes that a member's card binds from its layout, and its touch registration, shared by the members window's
// cards and the player picker's cards.
#pragma once

#include "Ext/SafeObject.h"

class LayoutBindings;
class RVLabel;
class UnionInfoMember;

namespace engine {
class LabelTTF;
class Node;
class Scale9Sprite;
class Sprite;
class TouchDelegate;
} // namespace engine

class MemberCardNodes {
protected:
    void bindCard(LayoutBindings& bind);
    /// The English power caption takes the game's own bitmap font.
    void fitPowerFont();
    /// Takes targeted touches at that priority, without swallowing.
    void joinTouches(engine::TouchDelegate* card, int priority);
    void leaveTouches(engine::TouchDelegate* card);
    /// A player of a picker: portrait, name and power, coloured by the online state, under the plain flag.
    void showPickedPlayer(const UnionInfoMember& player);
    /// Hides both side decorations, for either column.
    void hideSides();

    SafeObject<engine::Node> m_headIcon;
    SafeObject<engine::LabelTTF> m_nameTxt;
    SafeObject<RVLabel> m_powerValue;
    SafeObject<RVLabel> m_powerTxt;
    SafeObject<engine::Sprite> m_titleFlag;
    SafeObject<engine::Sprite> m_flagBg;
    SafeObject<engine::Node> m_clickNode1;
    SafeObject<engine::Node> m_clickNode2;
    SafeObject<RVLabel> m_onlineLabel;
    SafeObject<RVLabel> m_offlineLabel;
    SafeObject<engine::Scale9Sprite> m_officerHeadBg;
    SafeObject<engine::Scale9Sprite> m_normalHeadBg;
    SafeObject<engine::Node> m_leftNode;
    SafeObject<engine::Node> m_rightNode;

private:
    bool m_touchRegistered = false;
};
