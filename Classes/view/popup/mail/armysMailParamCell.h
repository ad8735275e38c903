// The army bonuses of one side of a battle report: a title, then one row per bonus of the "mail" page of the
// statistics table that concerns that side, with the value the side's war effects give it.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/scene/Node.h"

#include <string>
#include <string_view>

class MailDataInfo;
class RVLabel;
class propertyData;

namespace engine {
class Scale9Sprite;
}

class armysMailParamCell : public engine::Creatable<armysMailParamCell, engine::Node>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "LetterArmyParamItem";
    /// The cell's height with its two pre-laid rows.
    static constexpr float kBaseHeight = 110;
    /// Each row past the second adds this much.
    static constexpr float kRowStep = 30;
    static constexpr float kRowFontSize = 20;
    static constexpr const char* kPage = "mail";

    ~armysMailParamCell() override;

    virtual bool init(MailDataInfo* mail, bool attacker);
    void initedParam();
    /// Places the next bonus row: its name and "+value" or "+value%".
    void plusParam(const propertyData& property, const std::string& value);

    int getRowCount() const { return m_rows; }
    float getCellHeight() const { return m_height; }
    engine::Node* getRowHolder() const { return m_baseNode; }
    engine::Node* getBackground() const;
    engine::Node* getRedBackground() const;
    engine::Node* getBlueBackground() const;
    RVLabel* getTitleLabel() const { return m_nameLabel; }
    RVLabel* getNameLabel(int row) const { return row == 1 ? m_nameLabel1 : m_nameLabel2; }
    RVLabel* getValueLabel(int row) const { return row == 1 ? m_numLabel1 : m_numLabel2; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<MailDataInfo> m_mail;
    bool m_attacker = false;
    int m_rows = 0;
    float m_height = kBaseHeight;

    SafeObject<engine::Node> m_baseNode;
    SafeObject<engine::Scale9Sprite> m_bg;
    SafeObject<engine::Scale9Sprite> m_bgRed;
    SafeObject<engine::Scale9Sprite> m_bgBlue;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_nameLabel1;
    SafeObject<RVLabel> m_numLabel1;
    SafeObject<RVLabel> m_nameLabel2;
    SafeObject<RVLabel> m_numLabel2;
};
