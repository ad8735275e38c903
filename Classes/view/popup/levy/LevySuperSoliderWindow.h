// The result of a levy draw whose three reels stopped on one soldier symbol: the soldier in large, its name and the
// count for three equal symbols, with effects that start one after another.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/SafeObject.h"

class RVLabel;

namespace engine {
class ControlButton;
class Dictionary;
class LabelBMFont;
enum class ControlEvent : uint32_t;
} // namespace engine

class LevySuperSoliderWindow : public engine::Creatable<LevySuperSoliderWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "LevyResult01";

    LevySuperSoliderWindow();
    ~LevySuperSoliderWindow() override;

    /// The levy mode is accepted and not read.
    virtual bool init(engine::Dictionary* row, int mode);
    void onCloseClick(engine::Ref* sender, engine::ControlEvent event);
    void showPartical1(float dt);
    void showPartical2(float dt);
    void showPartical3(float dt);
    void showPartical4(float dt);

    engine::LabelBMFont* getNumTxt02() const { return m_numTxt02; }
    RVLabel* getSoldierName() const { return m_soldierName; }
    engine::Node* getContainer() const { return m_container; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::ControlButton> m_closeButton;
    SafeObject<engine::LabelBMFont> m_numTxt02;
    SafeObject<RVLabel> m_numTxt01;
    SafeObject<RVLabel> m_superTxt;
    SafeObject<RVLabel> m_soldierName;
    SafeObject<engine::Node> m_container;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_titleNode;
    SafeObject<engine::Node> m_numNode;
};
