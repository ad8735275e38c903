// Explains one kind of world-map resource: a title and a scrolling list of two or three illustrated sections, each a
// picture, a heading and a text. Only the close button closes it.
#pragma once

#include "Ext/GUI/RVLabel.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <array>
#include <string>

class TipsWithPicWindow : public engine::Creatable<TipsWithPicWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "TipsWithPicView";
    /// A section is the picture's room, its text and this gap below.
    static constexpr int kPictureRoom = 270;
    static constexpr int kSectionGap = 20;

    ~TipsWithPicWindow() override;

    /// The kind: "Food", "Wood", "Iron", "Stone", "Gold", "Monster" or "Territory" with a resource; any other
    /// shows the layout as it is.
    virtual bool init(const std::string& kind);
    void dealClickClose(engine::Ref* sender = nullptr, engine::ControlEvent event = {});

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    /// The list built for a known kind; null otherwise.
    engine::ScrollView* getList() const { return m_list; }

private:
    struct Resource;
    struct Territory;

    void bindLayout(LayoutBindings& bind) override;
    void fillResource(const Resource& resource);
    /// The kinds with one picture: the title twice, one text, and the sections from `hiddenFrom` on hidden.
    void fillMarker(const char* titleKey, const char* textKey, int hiddenFrom);
    /// Makes the scroll view over `m_infoList` with the given content height and puts the used sections in it.
    void buildList(float contentHeight, int sections);
    void addPicture(engine::Node* holder, const char* picture);
    int sectionHeight(RVLabel* text);

    std::array<SafeObject<RVLabel>, 7> m_infoLabels;
    SafeObject<engine::ScrollView> m_list;
    std::array<SafeObject<engine::Node>, 3> m_spriteNodes;
    SafeObject<engine::Node> m_infoList;
    std::array<SafeObject<engine::Node>, 3> m_infoNodes;
    SafeObject<engine::ControlButton> m_closeBtn;
    std::string m_kind;
};
