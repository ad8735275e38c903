/*
 * Turns a kind string into the contents of one popup. `init` loads the layout, then looks the kind
 * up in two fixed tables and one special case; `fillResource` serves the table with several
 * sections, `fillMarker` the kinds that share one picture. Both set the label texts first, then
 * call `buildList`, which empties `m_infoList` and puts a scroll view in its place, and lastly set
 * the scroll offset. A kind that matches nothing still opens, with no scroll view made.
 */
#include "view/popup/tips/TipsWithPicWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "controller/regional/RegionalController.h"

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <optional>

/// A resource kind: its name key, the keys of its seven labels ("{R}" keys take the name), and its pictures.
struct TipsWithPicWindow::Resource {
    // Compared with the string given to `init`, case included.
    const char* kind = nullptr;
    const char* nameKey = nullptr;
    /// Per label: the key and whether it takes the name; null leaves the label as loaded.
    std::array<std::pair<const char*, bool>, 7> labels{};
    // Filled from the front without gaps: `fillResource` counts the non-null entries and uses that
    // count as the index of the first unused section.
    std::array<const char*, 3> pictures{};
};

struct TipsWithPicWindow::Territory {
    const char* kind = nullptr;
    // `fillMarker` writes this text into both of the first two labels.
    const char* titleKey = nullptr;
};

namespace {

constexpr const char* kMonsterKey = "108765";
constexpr const char* kMonsterTextKey = "200220";
constexpr const char* kTerritoryTextKey = "115391";
constexpr const char* kMarkerPicture = "guide_info_mazz.png";
constexpr const char* kPictureSheet = "GuideInfo/GuideInfo_%d.plist";

} // namespace

// Returns false when the base fails to start, and true for an unknown kind, which leaves `m_list`
// null.
bool TipsWithPicWindow::init(const std::string& kind)
{
    using Label = std::pair<const char*, bool>;
    // A null key makes `fillResource` skip the label, so two-section kinds use this for labels 6
    // and 7.
    constexpr Label kSame{nullptr, false};
    // The order within `labels` is that of `m_infoLabels`: the title, then a heading and a text
    // for each section. A text must therefore stay at index 2, 4 or 6, where `fillResource`
    // measures it.
    static const Resource kResources[] = {
        {"Food",
         "220015",
         {Label{"200205", true},
          {"200206", true},
          {"200209", false},
          {"200207", true},
          {"200210", false},
          kSame,
          kSame},
         {"guide_info_farm_0.png", "guide_info_farm_1.png", nullptr}},
        {"Wood",
         "220014",
         {Label{"200205", true},
          {"200206", true},
          {"200211", false},
          {"200207", true},
          {"200212", false},
          kSame,
          kSame},
         {"guide_info_wood_0.png", "guide_info_wood_1.png", nullptr}},
        {"Iron",
         "220016",
         {Label{"200205", true},
          {"200206", true},
          {"200213", false},
          {"200207", true},
          {"200214", false},
          kSame,
          kSame},
         {"guide_info_iron_0.png", "guide_info_iron_1.png", nullptr}},
        {"Stone",
         "220011",
         {Label{"200205", true},
          {"200206", true},
          {"200215", false},
          {"200207", true},
          {"200216", false},
          kSame,
          kSame},
         {"guide_info_stone_0.png", "guide_info_stone_1.png", nullptr}},
        {"Gold",
         "200056",
         {Label{"200205", true},
          {"200208", false},
          {"200217", false},
          {"200206", true},
          {"200218", false},
          {"200207", true},
          {"200219", false}},
         {"guide_info_gold_2.png", "guide_info_gold_0.png", "guide_info_gold_1.png"}},
    };
    // These kinds differ in their title alone; the text and the picture are the same for the four
    // of them.
    static const Territory kTerritories[] = {
        {"TerritoryFood", "115387"},
        {"TerritoryWood", "115388"},
        {"TerritoryIron", "115389"},
        {"TerritoryStone", "115390"},
    };

    m_kind = kind;
    if (!BasePopWindow::init()) {
        return false;
    }
    // Comes before the layout is loaded and before `addPicture` makes sprites by picture name.
    holdSheet(kPictureSheet, 1);
    loadLayoutFile(kLayout, this, this, true);
    setContentSize(engine::Director::getInstance().getWinSize());
    for (const Resource& resource : kResources) {
        if (m_kind == resource.kind) {
            fillResource(resource);
            return true;
        }
    }
    if (m_kind == "Monster") {
        // Hiding from 1 leaves the first section visible.
        fillMarker(kMonsterKey, kMonsterTextKey, 1);
        return true;
    }
    for (const Territory& territory : kTerritories) {
        if (m_kind == territory.kind) {
            // Hiding from 0 hides the three sections, the first included, though `buildList` still
            // moves that one into the list.
            fillMarker(territory.titleKey, kTerritoryTextKey, 0);
            return true;
        }
    }
    return true;
}

// The texts must be set before the heights are taken, because a section is as tall as its text
// makes it. The heights then give both the content height and the node positions.
void TipsWithPicWindow::fillResource(const Resource& resource)
{
    RegionalController* texts = RegionalController::shared();
    const std::string name = texts->getLangForKey(resource.nameKey);
    for (size_t index = 0; index < m_infoLabels.size(); ++index) {
        const auto& [key, takesName] = resource.labels[index];
        // Skips labels with no key as well as labels the layout did not supply.
        if (key && m_infoLabels[index]) {
            m_infoLabels[index]->setString(takesName ? texts->getLangForKey1(key, name) : texts->getLangForKey(key));
        }
    }
    // The number of pictures decides the number of sections: 2 for "Food", 3 for "Gold".
    int sections = 0;
    for (size_t index = 0; index < m_spriteNodes.size(); ++index) {
        if (resource.pictures[index]) {
            addPicture(m_spriteNodes[index], resource.pictures[index]);
            ++sections;
        }
    }
    // With two sections this hides the node at index 2; with three the index would run past the
    // array, so the size test comes first.
    if (sections < static_cast<int>(m_infoNodes.size()) && m_infoNodes[sections]) {
        m_infoNodes[sections]->setVisible(false);
    }

    // Each section is measured by its text: labels 3, 5 and 7.
    std::array<int, 3> heights{};
    int total = 0;
    for (int section = 0; section < sections; ++section) {
        heights[section] = sectionHeight(m_infoLabels[2 + 2 * section]);
        total += heights[section];
    }
    buildList(static_cast<float>(total), sections);
    // Each node stands at the y of its upper edge: its own height and those of the sections below it.
    int below = 0;
    // Runs from the last section up, since y grows upwards. With texts 60 and 100 high, the
    // sections are 350 and 390: the second node stands at 390 and the first at 740, the full
    // content height.
    for (int section = sections - 1; section >= 0; --section) {
        below += heights[section];
        if (m_infoNodes[section]) {
            m_infoNodes[section]->setPositionY(static_cast<float>(below));
        }
    }
    if (m_list && m_infoList) {
        // Lines up the top of the content with the top of the view, so reading starts at the first
        // section. A view 600 high over content of 740 gives -140; content shorter than the view
        // gives a positive offset, which pushes it up to the top edge.
        m_list->setContentOffset(engine::Vec2(0, m_infoList->getContentSize().height - static_cast<float>(total)),
                                 false);
    }
}

void TipsWithPicWindow::fillMarker(const char* titleKey, const char* textKey, int hiddenFrom)
{
    for (int index : {0, 1}) {
        if (m_infoLabels[index]) {
            m_infoLabels[index]->setString(langText(titleKey));
        }
    }
    if (m_infoLabels[2]) {
        m_infoLabels[2]->setString(langText(textKey));
    }
    addPicture(m_spriteNodes[0], kMarkerPicture);
    for (size_t index = static_cast<size_t>(hiddenFrom); index < m_infoNodes.size(); ++index) {
        if (m_infoNodes[index]) {
            m_infoNodes[index]->setVisible(false);
        }
    }
    // The content is exactly as high as the view, so an offset of 0 already shows it whole. The 0
    // for a missing `m_infoList` is never used, as `buildList` returns at once in that case.
    const float height = m_infoList ? m_infoList->getContentSize().height : 0;
    buildList(height, 1);
    if (m_list) {
        m_list->setContentOffset(engine::Vec2(0, 0), false);
    }
}

// Callers must have set `m_infoNodes` visible or hidden as they want them; this moves the nodes
// without touching that state.
void TipsWithPicWindow::buildList(float contentHeight, int sections)
{
    // Leaves `m_list` null, which is why both callers test it before they scroll.
    if (!m_infoList) {
        return;
    }
    const engine::Size area = m_infoList->getContentSize();
    engine::ScrollView* list = engine::ScrollView::create(area, nullptr);
    m_list = list;
    list->setContentSize(engine::Size(area.width, contentHeight));
    list->setDirection(engine::ScrollView::Direction::Vertical);
    list->setAnchorPoint(engine::Vec2(0, 0));
    // The holders keep the sections alive while they move into the list.
    m_infoList->removeAllChildren();
    list->setPosition(engine::Vec2(0, 0));
    m_infoList->addChild(list);
    // Sections from the given count on are not put into the list, so they stay out of the window's
    // tree.
    for (int section = 0; section < sections; ++section) {
        if (m_infoNodes[section]) {
            list->addChild(m_infoNodes[section]);
        }
    }
}

void TipsWithPicWindow::addPicture(engine::Node* holder, const char* picture)
{
    engine::Sprite* sprite = RVReloadRes::create_sprite(picture);
    // A missing picture leaves its section with texts alone; its height still includes the
    // picture's room.
    if (!holder || !sprite) {
        return;
    }
    // Puts the picture's lower left corner on the holder's origin.
    sprite->setAnchorPoint(engine::Vec2(0, 0));
    sprite->setPosition(engine::Vec2(0, 0));
    holder->addChild(sprite);
}

int TipsWithPicWindow::sectionHeight(RVLabel* text)
{
    const int measured = text ? static_cast<int>(text->getContentSize().height * text->getOriginScaleY()) : 0;
    return kPictureRoom + measured + kSectionGap;
}

void TipsWithPicWindow::dealClickClose(engine::Ref*, engine::ControlEvent)
{
    dealRemoveSelf();
}

// Claims just the touches that start inside the list's area; without that node none is claimed.
bool TipsWithPicWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent*)
{
    return m_infoList && isNodeContainTouch(m_infoList, touch);
}

// Empty on purpose of the override: the end of a claimed touch does nothing here, so scrolling or
// tapping the list does not close the window.
void TipsWithPicWindow::onTouchEnded(engine::Touch*, engine::TouchEvent*) {}

// The names must match those in the layout file. `init` reads the members after `loadLayoutFile`,
// and the code that fills them tests labels and nodes for null.
void TipsWithPicWindow::bindLayout(LayoutBindings& bind)
{
    static constexpr std::array<const char*, 7> kLabels{"m_infoLabel1", "m_infoLabel2", "m_infoLabel3", "m_infoLabel4",
                                                        "m_infoLabel5", "m_infoLabel6", "m_infoLabel7"};
    static constexpr std::array<const char*, 3> kPictures{"m_spriteNode1", "m_spriteNode2", "m_spriteNode3"};
    static constexpr std::array<const char*, 3> kSections{"m_infoNode1", "m_infoNode2", "m_infoNode3"};
    for (size_t index = 0; index < kLabels.size(); ++index) {
        bind.member(kLabels[index], m_infoLabels[index]);
    }
    for (size_t index = 0; index < kPictures.size(); ++index) {
        bind.member(kPictures[index], m_spriteNodes[index]);
        bind.member(kSections[index], m_infoNodes[index]);
    }
    bind.member("m_infoList", m_infoList);
    bind.member("m_closeBtn", m_closeBtn);
    bind.handler("onCloseBtnClick", this, &TipsWithPicWindow::dealClickClose);
}

TipsWithPicWindow::~TipsWithPicWindow() = default;
