// One troop of the challenge windows: its icon, its name, one or two description lines and its count.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/SafeObject.h"

#include "engine/widgets/TableViewCell.h"

#include <string>

class ChallengeUnitCell : public engine::Creatable<ChallengeUnitCell, engine::TableViewCell>, public LayoutBinder {
public:
    /// The row of the stage set-up, and of the first-version windows.
    static constexpr std::string_view kLayoutV2 = "ChallengeAttackItemV2";
    static constexpr std::string_view kLayoutV1 = "ChallengeStageItem";
    static constexpr int kIconSize = 100;

    virtual bool init(bool secondVersion);
    void setData(const std::string& name, const std::string& icon, const std::string& description, int count,
                 std::string secondDescription);

    engine::Node* getIconNode() const { return iconNode; }
    RVLabel* getNumTxt() const { return m_numTxt; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_dec;
    SafeObject<RVLabel> m_dec2;
    SafeObject<RVLabel> m_nameTxt;
    SafeObject<RVLabel> m_numTxt;
    SafeObject<engine::Node> iconNode;
};
