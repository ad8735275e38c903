#pragma once
// The rows of the incoming-enemy details: a text row with a small icon, a square tile with a picture and a caption
// (a talent tile opens the enemy commander's talents), a bar with a name and a value, and a title row.

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Control.h"

/// A text row; kinds 7, 8, 10 and 11 also show their entries as tiles after the text.
class EnemyMessageCell : public engine::Creatable<EnemyMessageCell, engine::Node>, public engine::TouchDelegate {
public:
    static constexpr int kTalentKind = 11;

    bool init(int kind, const std::string& text, int enemyIndex);
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return false; }
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}
    void setTouchNode(engine::Node* node) { m_touchNode = node; }

    RVLabel* label() const { return m_label; }

private:
    /// Adds one tile per entry from x on, 60 apart.
    void addTiles(float x, bool split, bool captions, int tileKind, int enemyIndex);

    int m_kind = 0;
    std::string m_text;
    int m_enemyIndex = 0;
    SafeObject<engine::Sprite> m_icon;
    SafeObject<RVLabel> m_label;
    SafeObject<engine::Node> m_touchNode;
};

/// A square tile: a picture and a caption.
class ItemMessageCell : public engine::Creatable<ItemMessageCell, engine::Node>, public LayoutBinder {
public:
    static constexpr const char* kLayout = "ShopItemNotify";
    static constexpr int kPictureSize = 60;

    bool init(const std::string& picture, const std::string& caption, int kind, int enemyIndex);
    void onClickBtn(engine::Ref* sender, engine::ControlEvent event);

    const std::string& treeKey() const { return m_treeKey; }
    RVLabel* caption() const { return m_msgLabel; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Node> m_picNode;
    SafeObject<RVLabel> m_msgLabel;
    int m_kind = 0;
    std::string m_treeKey;
    int m_enemyIndex = 0;
};

/// A bar with a name on the left and a value in the middle.
class ItemMessageCell2 : public engine::Creatable<ItemMessageCell2, engine::Node>, public LayoutBinder {
public:
    bool init(const std::string& name, const std::string& value, int kind, int enemyIndex);
    void onClickBtn(engine::Ref* sender, engine::ControlEvent event);

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Node> m_picNode;
    SafeObject<RVLabel> m_msgLabel;
    int m_kind = 0;
    int m_enemyIndex = 0;
    std::string m_treeKey;
};

/// A title over a group of rows.
class ResUpTitleCell : public engine::Creatable<ResUpTitleCell, engine::Node>, public LayoutBinder {
public:
    static constexpr const char* kLayout = "ResourceTitleItem";

    bool init(const std::string& title);

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_titleLabel;
};

/// Opens the talents of the commander of the incoming march at that index, for one talent tree.
void openEnemyTalents(int enemyIndex, const std::string& treeKey);
