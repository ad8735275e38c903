// The report's picture by kind and outcome; a monster report also marks a kill or a first kill, and a kill adds a
// message line for which the picture moves up and the cell grows.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/scene/Node.h"

#include <string_view>

class MailDataInfo;
class RVLabel;

namespace engine {
class Sprite;
}

class MailsIconCell : public engine::Creatable<MailsIconCell, engine::Node>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "LetterPicItem";
    static constexpr float kKilledHeight = 260;
    static constexpr float kKilledRaise = 30;

    MailsIconCell();
    ~MailsIconCell() override;

    virtual bool init(MailDataInfo* mail);
    /// Shows the kill marks' holder and in it the first-kill mark or the kill mark.
    void setsKilled(bool firstKill);

    engine::Node* getMainNode() const { return m_mainNode; }
    engine::Node* getPicNode() const { return m_picNode; }
    engine::Node* getKillNode() const { return m_killNode; }
    engine::Sprite* getKillSprite() const { return m_killSpr; }
    engine::Sprite* getFirstKillSprite() const { return m_firstKillSpr; }
    RVLabel* getMessage() const { return m_showMsg; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    /// The record the cell was made with; not owned (the reading window above the cell keeps it).
    MailDataInfo* m_mail = nullptr;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_picNode;
    SafeObject<engine::Node> m_killNode;
    SafeObject<engine::Sprite> m_killSpr;
    SafeObject<engine::Sprite> m_firstKillSpr;
    SafeObject<RVLabel> m_showMsg;
};
