// The HUD's animated mission effects: a layout of four effect nodes that the HUD lends, one by one, to nodes of its
// own.
#pragma once

#include "Ext/GUI/RvAnimNode.h"
#include "Ext/SafeObject.h"

class MissionEffectLayout : public engine::Creatable<MissionEffectLayout, RvAnimNode> {
public:
    static constexpr std::string_view kLayout = "MissionEffect";
    static constexpr std::string_view kSequence = "0";
    /// Where the background effect sits in the node it is lent to.
    static constexpr float kBgEffectX = -236;
    static constexpr float kBgEffectY = 86;

    ~MissionEffectLayout() override;
    virtual bool init();
    void onEnter() override;
    void onExit() override;

    void addBgEffect(engine::Node* node);
    void addBgEffect1(engine::Node* node);
    void addHeadBgEffect(engine::Node* node);
    void addHeadEffect(engine::Node* node);

    engine::Node* getBgEffNode() const { return m_bgEffNode; }
    engine::Node* getBgEffNode1() const { return m_bgEffNode1; }
    engine::Node* getHeadEffNode1() const { return m_headEffNode1; }
    engine::Node* getHeadEffNode2() const { return m_headEffNode2; }

private:
    void bindLayout(LayoutBindings& bind) override;
    /// Moves an effect node into another node, keeping its position.
    static void lend(engine::Node* effect, engine::Node* node);

    SafeObject<engine::Node> m_bgEffNode;
    SafeObject<engine::Node> m_bgEffNode1;
    SafeObject<engine::Node> m_headEffNode1;
    SafeObject<engine::Node> m_headEffNode2;
};
