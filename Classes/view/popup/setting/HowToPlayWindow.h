// The how-to-play guide: a list of headings and paragraphs, with pictures, from the "howtoPlay" table. The window
// unrolls when it opens and closes on a touch below the list.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/input/TouchDelegate.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

#include <string>

/// One row of the guide: a heading or a paragraph with its picture.
class HowToPlayCell : public engine::TableViewCell, public LayoutBinder, public engine::TouchDelegate {
public:
    static constexpr const char* kLayout = "TIPS_how_to_play_cell";
    static constexpr float kTextWidth = 460;
    static constexpr int kPictureTag = 0;

    // The cell is not built on Creatable, so it declares its own create beside init. Both need the
    // group as well as the index, because the index only picks a row within that group.
    static HowToPlayCell* create(int index, engine::Dictionary* group);
    bool init(int index, engine::Dictionary* group);
    // Takes an index but no group, so a cell handed over to another row has only its stored
    // m_group to draw that row from.
    void setCellData(int index);
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;

    // These getters lend out what the SafeObject members hold; a caller that keeps a pointer
    // beyond the cell's life needs its own hold on the object.
    engine::Node* getTitleNode() const { return m_titleNode.getObject(); }
    engine::Node* getContextNode() const { return m_contextNode.getObject(); }
    RVLabelTTF* getTitleText() const { return m_titleText.getObject(); }
    RVLabelTTF* getContextText() const { return m_contextText.getObject(); }
    // Returns m_bg; m_image and m_line have no getter.
    engine::Scale9Sprite* getStripe() const { return m_bg.getObject(); }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    SafeObject<RVLabelTTF> m_titleText;
    SafeObject<engine::Node> m_titleNode;
    SafeObject<engine::Node> m_contextNode;
    // A plain pointer among SafeObject members: it does not by itself keep the dictionary alive,
    // so the dictionary has to outlive every read made through it.
    engine::Dictionary* m_group = nullptr;
    SafeObject<RVLabelTTF> m_contextText;
    SafeObject<engine::Scale9Sprite> m_image;
    SafeObject<engine::Scale9Sprite> m_bg;
    SafeObject<engine::Scale9Sprite> m_line;
};

// The window is both data source and delegate of its own table, so the row count, sizes and cells
// the table asks for come from its methods. Creatable supplies a create that passes its arguments
// on to init, which here takes none.
class HowToPlayWindow : public engine::Creatable<HowToPlayWindow, BasePopWindow>,
                        public engine::TableViewDataSource,
                        public DefaultTableViewDelegate {
public:
    static constexpr const char* kLayout = "TIPS_how_to_play";
    static constexpr const char* kTable = "howtoPlay";
    static constexpr int kFirstId = 9300;
    static constexpr int kTableTag = 123;
    static constexpr float kRowWidth = 640;
    /// A touch that ends below this closes the guide.
    static constexpr float kCloseBelow = 140;

    bool init();
    void onEnter() override;

    /// One step of the unrolling.
    void HPAnim(float dt);

    engine::Size cellSizeForTable(engine::TableView* table) override;
    // Sizes are asked for per index, since a heading and a paragraph need not be equally high;
    // cellSizeForTable gets no index and can only answer for the table as a whole.
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned index) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned index) override;
    void scrollViewDidScroll(engine::ScrollView* /*view*/) override {}

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    int getRowCount() const { return m_rowCount; }
    engine::TableView* getTable() const { return m_table.getObject(); }
    // Converts the sprite to its Node base, which compiles only because Sprite.h is included
    // above; a forward declaration would not be enough.
    engine::Node* getBottom() const { return m_bottom.getObject(); }
    engine::Scale9Sprite* getBackground() const { return m_bg.getObject(); }
    engine::Node* getList() const { return m_list.getObject(); }

    /// The row of a list index, empty when it is missing.
    static engine::Dictionary* rowOf(engine::Dictionary* group, int index);

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Scale9Sprite> m_bg;
    SafeObject<engine::Node> m_list;
    float m_winWidth = 0;
    float m_winHeight = 0;
    SafeObject<engine::TableView> m_table;
    SafeObject<engine::Sprite> m_bottom;
    int m_rowCount = 0;
    SafeObject<engine::Array> m_heights;
    engine::Dictionary* m_group = nullptr;
};
