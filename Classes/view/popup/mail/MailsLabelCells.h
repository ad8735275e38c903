// The result banner of a report: one text on the victory look or on the defeat look.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/scene/Node.h"

#include <string>
#include <string_view>

class RVLabel;

namespace engine {
class Scale9Sprite;
}

// Both looks live in the cell at once, so the getters of the unused side return hidden nodes
// rather than null when the layout bound them.
class MailsLabelCells : public engine::Creatable<MailsLabelCells, engine::Node>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "LetterLabelItem";

    MailsLabelCells();
    ~MailsLabelCells() override;

    // Writes the text into the chosen side's label alone; the hidden label keeps what the layout
    // gave it.
    virtual bool init(std::string text, bool victory);

    RVLabel* getVictoryLabel() const { return m_vicLabel; }
    RVLabel* getDefeatLabel() const { return m_failLabel; }
    engine::Scale9Sprite* getVictoryBg() const { return m_vicBg; }
    engine::Scale9Sprite* getDefeatBg() const { return m_failBG; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    // Filled by name through bindLayout while init loads the layout, and tested for null before
    // use.
    SafeObject<RVLabel> m_vicLabel;
    SafeObject<RVLabel> m_failLabel;
    SafeObject<engine::Scale9Sprite> m_vicBg;
    SafeObject<engine::Scale9Sprite> m_failBG;
};
