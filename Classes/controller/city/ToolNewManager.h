#pragma once
// The item controller: the player's backpack (one record per "items" row), using items, buying shop goods with
// gold, the contents of gift items and the travelling merchant's state. Deleted at logout and rebuilt on first use.

#include "Ext/SafeObject.h"
#include "model/ToolDataInfo.h"

#include "engine/base/Ref.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Array;
class CallFunc;
class Dictionary;
} // namespace engine

/// The relocation item that the next city-move reply takes out of the backpack.
enum CITYMOVETYPE {
    kCityMoveNone = 0,
    /// Paid with item 200001.
    kCityMoveItem200001 = 1,
    /// Paid with item 200002 (or 200005 when one is held).
    kCityMoveItem200002 = 2,
};

class ToolNewManager : public engine::Ref {
public:
    // Items with roles of their own.
    static constexpr int kRelocateItem = 200001;
    static constexpr int kRelocateItem2 = 200002;
    static constexpr int kRelocateItem3 = 200005;
    static constexpr int kQuietItem = 200020;
    static constexpr int kRenameItem = 200021;
    static constexpr int kPortraitItem = 200026;
    static constexpr int kFirstQueueItem = 200100;
    static constexpr int kLastQueueItem = 200105;
    static constexpr int kStaminaItem = 200381;

    // Item families (column "type").
    static constexpr int kSpeedUpType = 2;
    static constexpr int kResourceType = 3;
    static constexpr int kStateType = 4;
    static constexpr int kChestType = 5;
    /// A speed-up of this sub-type serves every queue.
    static constexpr int kEveryQueue = 1;
    /// A state sub-type that cannot be used while a march is out.
    static constexpr int kNoMarchStateType = 1;

    // Notifications of the backpack.
    static constexpr const char* kToolChanged = "msg.tool.change";
    static constexpr const char* kToolDataRefresh = "msg_refreash_tool_data";
    static constexpr const char* kStatusTimeChanged = "msg.item.status.time.change";
    static constexpr const char* kRemoveWaitingPanel = "store.bag.remove.waitingPanel";

    static ToolNewManager* getInstance();
    /// Destroys the singleton; the next `getInstance` builds a fresh one from the tables.
    static void purgeToolData();

    ~ToolNewManager() override;
    ToolNewManager(const ToolNewManager&) = delete;
    ToolNewManager& operator=(const ToolNewManager&) = delete;

    virtual bool getMerchante_animation() const { return merchante_animation; }
    virtual void setMerchante_animation(bool value) { merchante_animation = value; }
    virtual int getMerchante_state() const { return merchante_state; }
    virtual void setMerchante_state(int value) { merchante_state = value; }

    // --- the inventory ---------------------------------------------------------------------------------------------

    /// The record of |id|; an id without one gets a default record, so the answer is never null.
    ToolDataInfo* getToolInfoByIdHandle(int id);
    /// Sets every count from the list under "items" ("itemId", "count", "timeList").
    void initToolInfo(engine::Dictionary* data);
    /// One pushed item; an id the table does not know is dropped.
    void pushAddToolHandle(engine::Dictionary* item);
    /// Sets an item's count to `count` (not adds); a non-empty text replaces the record's text id.
    void addItems(int id, int count, const std::string& textId);
    /// The number of item kinds held.
    int getTotalCountInBagHandle() const;
    /// A held speed-up for that queue type, or -1.
    int getSPDItemHandle(int queueType) const;
    /// The contents of a gift item, or null.
    const std::vector<ToolGiftInfo>* findToolRewardsHandle(int id) const;
    void addToNewGoodsListHandle(int id);
    void removeFromNewGoodsListHandle(int id);
    /// True when goods of that version need a newer client.
    bool isNewVersionGoodsHandle(const std::string& version) const;
    CITYMOVETYPE getCityMoveTypeHandle() const { return cityMoveType; }
    void setCityMoveTypeHandle(CITYMOVETYPE type) { cityMoveType = type; }

    // --- gift contents and the merchant ----------------------------------------------------------------------------

    /// Appends the gift contents of the login's "store" section.
    void initToolAward(engine::Dictionary* login);
    void initMerchanteInfoHandle(engine::Dictionary* section);

    // --- using items -----------------------------------------------------------------------------------------------

    /// Uses `count` units: asks the server when `send`, else takes them out at once. False when refused or waiting for
    /// the player's confirmation.
    bool useToolHandle(int itemId, int count, bool send, bool skipStateConfirm);
    /// True when a running effect excludes the state item and the confirmation panel opened.
    bool checkUseStateToolHandle(int itemId, engine::CallFunc* callback);
    /// The Yes of the state item's confirmation.
    void onOkUseHandle();
    bool useItemChangePicHandle(int itemId, const std::string& picture);
    bool useItemChnageNameHandle(int itemId, const std::string& nickname, int gold);
    /// Applies the use reply's dictionary.
    void retUseToolHandle(engine::Dictionary* reply);

    // --- buying ----------------------------------------------------------------------------------------------------

    bool buyItems(int kind, int goodsId, int count, engine::CallFunc* callback, float price, bool flag1, bool flag2,
                  const std::string& source);
    bool buyHotItems(int itemId, int count, engine::CallFunc* callback, float price, const std::string& source);
    void retBuyItems(int ret, int goodsId, int itemId, int goodsCount, int itemCount, bool quiet);
    void retBuyResItems(int itemId);

    /// One record per "items" row, by id.
    std::map<int, ToolDataInfo> toolInfoMap;
    /// Ids by "type", ascending by "order" (equal orders in row order).
    std::map<int, std::vector<int>> typeToolList;
    /// Every id of "items" in row order.
    std::vector<int> allToolIds;
    /// The running state of each state sub-type: "startTime" and "endTime" (world-time seconds).
    std::map<int, SafeObject<engine::Dictionary>> stateToolStatus;
    /// Scratch of the item-effect windows, by status category.
    std::map<int, SafeObject<engine::Array>> statusTypeCache;
    /// Ids whose count rose since the backpack last looked, oldest first.
    std::vector<int> newGoodsList;
    /// The backpack's selection; -id selects the time-limited units of id; 0 none.
    int bagSelectId = 0;
    /// 99 while the store shows a goods description.
    int mallDesFlag = 0;
    /// The largest count of one purchase; 0 = no cap.
    int maxBuyCount = 0;
    /// "lord" "nextDay" of the login.
    int nextDayTime = 0;
    /// "lord" "exchange" of the login: 1 open.
    int exchangeOpen = 0;
    /// Runs after every successful purchase of type 1.
    SafeObject<engine::CallFunc> buyCallback;
    /// Contents of chest and gift items.
    std::map<int, std::vector<ToolGiftInfo>> toolGifts;
    /// The state item waiting for the player's confirmation.
    int useStateToolId = 0;
    /// The make list; sorted by the first make value, highest first.
    std::vector<int> makeTools;
    CITYMOVETYPE cityMoveType = kCityMoveNone;
    bool merchante_animation = false;
    /// 0 not appeared, 1 the merchant building played its appearance, 2 the login reports the merchant open.
    int merchante_state = 0;

private:
    ToolNewManager();
    /// Sends `DceUseItem` type 1.
    static void sendUse(const ToolDataInfo& record, int count);
};

/// The make list's order: the higher first make value first.
bool sortMakeTool(int itemA, int itemB);
