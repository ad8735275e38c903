// The static helpers that the whole game shares. The operations are split over several files by concern
// (RVUsualMethsLanguage.cpp, RVUsualMethsText.cpp, RVUsualMethsTime.cpp and so on).
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Array;
class ControlButton;
class Dictionary;
class Node;
class Ref;
class Sprite;
class SpriteBatchNode;
class String;
} // namespace engine

class PushSetDataInfo;
class RVLabel;
class ToolDataInfo;

class RVUsualMeths {
public:
    /// An invisible touch target: a rectangle centred on the node's position (see RVButtonNode.h).
    class RVButtonNode;

    // --- languages: numbers, fonts and flags -----------------------------------------------------------------------

    /// The stored language choice, or the device's language code.
    static std::string getLanguageStr();
    /// The language number of a code (0 for a code without one); an empty code means the current choice.
    static int getLanguageFlag(std::string code);
    /// The code of a language number; "en" for 0 and numbers outside 1 to 18.
    static std::string getLangeuageByFlag(int number);
    static std::string getDefFontNameByLanguage(const std::string& code);
    /// The flag icon of the language, from "union_language".
    static std::string getLanguageIconByLocalSN(const std::string& code);
    /// The language key of the language's display name, from "union_language".
    static std::string getLanguageByAllianceLanguage(const std::string& code);
    /// The display name itself.
    static std::string getLanguageByCommunicate(const std::string& code);

    // --- the login intake: the step switch and its readers (a null dictionary reads as an empty one) -----------------

    /// Runs one numbered step of the login intake with the login dictionary.
    static void initOperationData(int step, engine::Dictionary* data);
    /// The whole intake at once: the reset, then steps 0 to 45.
    static void analysisData(engine::Dictionary* data);
    /// Clears the per-login state of the chat, mail and port-event controllers.
    static void resetData(engine::Dictionary* data);
    /// Step 41: tells the loading scene (or the running city) that the login data are in.
    static void doWhenInitFinish(engine::Dictionary* data);
    /// Step 42: the requests that follow a login.
    static void requestGameDataAfterInit();
    /// Cross-server features are open.
    static bool serverCrossIsOpen() { return true; }
    /// True when the test switch of that name is 1.
    static bool isTestVersion(const std::string& name);

    static void updateOpenUUID(engine::Dictionary* data) {}
    static void initMailsData(engine::Dictionary* data) {}
    static void initAppLibHelperData(engine::Dictionary* data) {}
    static void initTimeData(engine::Dictionary* data);
    static void initEffectData(engine::Dictionary* data);
    static void initTranslationData(engine::Dictionary* data);
    static void initEffectStateData(engine::Dictionary* data);
    static void initStatusData(engine::Dictionary* data);
    static void initWorldData(engine::Dictionary* data);
    static void initPrayData(engine::Dictionary* data);
    static void initLordData(engine::Dictionary* data);
    static void initPushSettingData(engine::Dictionary* data);
    static void initBusinessManData(engine::Dictionary* data);
    static void initMonthLyCardsData(engine::Dictionary* data);
    static void initPlayerInfoData(engine::Dictionary* data);
    static void initEnemyInfoData(engine::Dictionary* data);
    /// The server's configuration groups ("dataConfig") and four optional top-level entries.
    static void initConfigData(engine::Dictionary* data);
    static void initAffairData(engine::Dictionary* data);
    static void initWallData(engine::Dictionary* data);
    static void initActivityData(engine::Dictionary* data);
    static void initQueueData(engine::Dictionary* data);
    static void initBuildingData(engine::Dictionary* data);
    static void initGeneralData(engine::Dictionary* data);
    static void initAllianceSceiceData(engine::Dictionary* data);
    static void initFortData(engine::Dictionary* data);
    static void initBlockUserData(engine::Dictionary* data);
    static void initExchangeData(engine::Dictionary* data);
    static void initEquipData(engine::Dictionary* data) {}
    static void initItemsData(engine::Dictionary* data);
    static void initScienceData(engine::Dictionary* data);
    static void initTalentData(engine::Dictionary* data);
    static void initGCMRewardData(engine::Dictionary* data);
    static void initTaskData(engine::Dictionary* data);
    static void initServerStopTimeData(engine::Dictionary* data);
    static void initMixInfoData(engine::Dictionary* data);
    static void initFBShareData(engine::Dictionary* data);
    static void initTestSwitchesData(engine::Dictionary* data);
    static void initHeadPicListData(engine::Dictionary* data);
    static void initThreeDaysData(engine::Dictionary* data);
    /// Soldier kinds back at their table values, then the army list ("army") over them.
    static void initArmyData(engine::Dictionary* data);
    /// The wounded of the kinds that "hospital" names.
    static void initTreatData(engine::Dictionary* data);

    // --- frame animations and the system-update announcement --------------------------------------------------------

    /// Loops the frames of the format ("%d" from 1) forever, showing frame `shown` (from 0) at once.
    static void makeAnimBySpr(engine::Sprite* sprite, const std::string& format, int count, float delay, int shown);
    /// Waits, then plays the frames once and stays on the last.
    static void makeAnimBySpr1(engine::Sprite* sprite, const std::string& format, int count, float startDelay,
                               float delay);
    /// Forever: a pause, then the frames.
    static void makeInternalAnimSpr(engine::Sprite* sprite, const std::string& format, int count, float delay,
                                    int shown, float pause);
    /// Forever: the frames before `split` 4 to 23 times, the rest once, then a pause of 2 to 4 seconds.
    static void makeAnimBySpr2(engine::Sprite* sprite, const std::string& format, int count, int split, float delay,
                               int shown);
    /// Appends the colour-capable nodes below the node that have no colour-capable ancestor below it.
    static void getRGBAProtocols(engine::Node* node, std::vector<engine::Node*>& list);
    /// Hands an announcement of a coming system change to the announcement queue.
    static void flySystemUpdateTip(double time, bool flag, const std::string& text, int kind,
                                   const std::string& secondText);

    // --- name checks and small text, version and bit utilities -----------------------------------------------------

    /// 0 acceptable, 1 length, 2 edge blank, 3 special character, 5 blocked word, 6 emoji.
    static int checkAllianceNameWrongType(const std::string& name);
    /// 0 acceptable, 3 a character other than a letter or digit, 5 blocked word.
    static int checkAllianceAbbrWrongType(const std::string& abbreviation);
    /// True when every byte is a letter, a digit or a blank: true means acceptable.
    static bool isAllianceNameHasWrongCharacter(const std::string& text);
    static bool isCharEffective(char c);
    static bool ifCharEffectiveWithSpace(char c);
    static int getEffectiveCharCount(const std::string& text);
    /// Every "#" becomes a line feed.
    static std::string dealGMMailMsgChangeLine(const std::string& text);
    /// Replaces every occurrence in place, searching on after each replacement.
    static std::string& ReplaceString(std::string& text, const std::string& search, const std::string& replacement);
    /// UTF conversions that drop invalid sequences.
    static std::string WS2S(const std::wstring& text);
    static std::wstring S2WS(const std::string& text);
    /// The low 32 bits of the decimal player id, in upper-case hexadecimal.
    static std::string UID4CltShow(const std::string& uid);
    /// -1 for a version without three pieces; else at the first piece that differs, 1, 2 or 3 when the second
    /// version's piece is lower and 0 when it is higher; 0 for equal versions.
    static int checkVersion(const std::string& first, const std::string& second);
    /// Bits 0 to 31 of the word; the index is taken modulo 256 and 32 to 255 address no bit.
    static bool getFlagAtInt32(const int32_t& word, int index);
    static void setFlagAtInt32(int32_t& word, int index, bool on);
    /// Debug printers of received data; they print nothing.
    static void printRecieveMsgData(engine::Dictionary* data, const std::string& title) {}
    static void showMsgListData(engine::Array* data, const std::string& title) {}

    // --- durations and segment crossings ---------------------------------------------------------------------------

    /// Days, or hours and minutes, or minutes (at least one) of a number of seconds.
    static std::string changeTimeToDate(int seconds);
    /// Hours and minutes of a number of minutes.
    static std::string getTimeDescByTimeNumber(int minutes);
    /// The crossings of the segment p to q with the segments of the points taken in pairs.
    static std::vector<engine::Vec2> getCrossPointList(const std::vector<engine::Vec2>& points, const engine::Vec2& p,
                                                       const engine::Vec2& q);
    /// The first crossing, or (-1, -1).
    static engine::Vec2 getCrossPoint(const std::vector<engine::Vec2>& points, const engine::Vec2& p,
                                      const engine::Vec2& q);

    // --- portraits, flags and window backgrounds ---------------------------------------------------------------

    /// A portrait name (flag mode false) or an alliance flag name (true) by index; empty below the first.
    static std::string getPicByIndex(int index, bool flagMode);
    static int getPortraitIndexByPic(const std::string& name, bool flagMode);
    /// The path of a player's uploaded portrait; empty for an empty id.
    static std::string getSystemPicURL(const std::string& uid, int pictureVersion);
    /// Uploaded portraits are switched off: always false.
    static bool isUseSystemPic(int pictureVersion) { return false; }
    static void uploadHeadImg(const std::string& id, int kind, int flag);
    /// A colour-filtered sprite of the frame.
    static engine::Sprite* addSpriteFilter(const std::string& frameName, const engine::Color3B& tint, float brightness,
                                           float contrast, float saturation);
    static void changeAlliFlagBGByRank(engine::Sprite* sprite, int rank, bool flag);
    /// Tiles a background of the frame over width x height; null without a parent.
    static engine::SpriteBatchNode* addWindowBg(engine::Node* parent, const std::string& frameName, bool fullScreen,
                                                const engine::Vec2& origin, float width, float height);
    /// Tiles two mirrored columns of the frame; null without a parent.
    static engine::SpriteBatchNode* addViewBgPairs(engine::Node* parent, const std::string& frameName,
                                                   const engine::Vec2& origin, const engine::Vec2& second, float width,
                                                   float height, float columnWidth);
    static void setUnreadBubble(engine::Node* node, int count);

    // --- tablet test, shop and troop lookups, item effects and push settings -------------------------------------

    /// A screen whose diagonal is seven inches or more, on Android.
    static bool isAdriodPad();
    /// The diagonal rule itself: pixels over dots per inch.
    static bool isPadScreen(float widthPixels, float heightPixels, float dotsPerInch);
    /// The offered "ShopItem" rows of a shop tab that the main building's level shows, by id from high to low. The
    /// caller owns the array.
    static engine::Array* getTypeList(int shopType);
    static std::string getTroopTypeDescById(const std::string& troopId);
    /// Seconds until the running item effect ends (negative once ended), 0 without one.
    static double getSpeedEffectTimeValue(int effectId);
    static bool hasDigSpeedEffect(int effectId);
    /// False when a setting of the kind is switched off.
    static bool isPushNotice(int kind);
    static PushSetDataInfo* getPushSetDataInfo(int kind);

    // --- time and number formatting --------------------------------------------------------------------------------

    static std::string timeStampToUTCHSM(const int64_t& stamp);
    static std::string timeStampToUTCDate(const int64_t& stamp);
    static std::string timeStampToServerLocalDate(const int64_t& stamp);
    static std::string timeStampToHMS(const int64_t& stamp);
    static std::string timeStampToDate(const int64_t& stamp);
    static std::string timeStampToYMD(const int64_t& stamp);
    static std::string timeStampToWorldYMD(const int64_t& stamp);
    static std::string timeStampToServerLocalYMD(const int64_t& stamp);
    static std::string timeStampToDHM(const int64_t& stamp);
    static std::string timeStampToMD(const int64_t& stamp);
    static std::string timeStampToHour(const int64_t& stamp);
    /// 0 Sunday to 6 Saturday, in the server's zone.
    static int timeStampToServerLocalDayOfWeek(const int64_t& stamp);
    /// "HH", separator, "MM", separator, "SS"; the hours have no upper bound.
    static std::string timeLeftToCountDown(int seconds, const std::string& separator);
    /// A local time written as 2016-07-01-12-00-00.
    static int64_t UTCDataToTimeStamp(const std::string& text);
    /// The decimal amount with a "," between groups of three digits; a negative amount counts as 0.
    static std::string getResString(int amount);

    // --- gold prices -------------------------------------------------------------------------------------------

    /// The gold that finishes the time at once; the kind selects the factor (1 building, 2 training, 3 research,
    /// 4 healing, 5 traps).
    static int getEnoughGoldCntByTime(int seconds, int timeKind);
    /// Adds the tiered price of a resource amount to `gold`.
    static void getResGlodGapByType(int amount, int& gold);
    /// The gold that buys a missing amount of wood (0), food (1), iron (2) or silver (3).
    static int getEnoughResGlodCntByType(int resourceType, int missing);
    /// Adds the tiered price of building-upgrade items to `gold`.
    static void getHaojiaoGlodGapByType(int count, int& gold);
    /// Adds the costs of healing every wounded soldier, and their gold.
    static void getCureArmyCostGoldCnt(int64_t& food, int64_t& wood, int64_t& iron, int64_t& silver, int& time,
                                       int& totalGold, int& resourceGold);
    /// The list price of one unit of a shop item; 0 without one.
    static int getBuyItemNeedGoldCnt(const std::string& shopItemId);
    static bool isGoldIsNotEnough(int gold);

    // --- effect values ---------------------------------------------------------------------------------------------

    /// The value of an effect in percent, summed over its sources; `all` adds commanders and equipment.
    static float getEffectValueById(int effectId, bool all);
    static float getVipEffectValueById(int effectId);
    static float getOfficerEffectById(int effectId);
    /// The production bonus of a resource as a fraction, at least 0.
    static float getResourceEffectByType(int resourceType);
    /// The gathering bonus of a resource as a fraction, at least 0.
    static float getDigResourceEffectByType(int resourceType);
    static float getArmyPropEffectNum(int soldierKind, int property);
    /// The "type2" of the boost item that grants the effect, or -1.
    static int getItemType2ByEffectId(int effectId);

    // --- resource, troop, mission and queue lookups ----------------------------------------------------------------

    static std::string getResIconByType(int type);
    static std::string getResIconByType1(int type);
    static std::string getResourceShowIconByType(int type);
    static std::string getImgPathByCostType(int type);
    static std::string getResourceNameByType(int type);
    static std::string getResProductByType(int type);
    static std::string getWorldResProductByType(int type);
    static int getCurResCntByType(int type);
    static bool getResIsEnoughByType(int type, int64_t amount);
    static int getResLoadByType(int type);
    static engine::Sprite* getRomanSpr(int level);
    static std::string getTroopIconByType(int number);
    /// Sets the icon and level of a soldier id; nothing for ids from 107400 on.
    static void getArmyIcon(int soldierId, std::string& icon, int& level);
    static engine::Dictionary* getSoldierInfo(const std::string& soldierId);
    static std::string getMissionNameByType(int kind);
    static std::string getMissionIconByType(int kind);
    static int getQueuePriorityByType(int queueType);
    static int getQueueTypeByBuildingType(int buildingId);

    // --- item icons, quality colours and item properties ------------------------------------------------------------

    /// A property of the row of that id in "items", else "city_house", else any table; empty without one.
    static std::string getPropValueByPropName(const std::string& id, const std::string& property);
    static std::string getNameByPropId(const std::string& id);
    static std::string getIconPath(const std::string& id);
    static std::string getGeneralImgById(const std::string& generalId);
    static std::string getGeneralBustImgById(const std::string& generalId);
    static std::string getItemBgByColor(int color);
    static engine::Color3B getItemColor(int color);
    static std::string getEffNameByColor(int color);
    static engine::Sprite* getItemBGByColor(int color);
    static engine::Color3B transHSBToRGB(int hue, float saturation, float brightness);
    static void addItemIconToNode(int itemId, engine::Node* parent, const engine::Size& size, RVLabel* countLabel,
                                  RVLabel* nameLabel, RVLabel* descLabel);
    static engine::Node* addItemIconToNodeByItemID(int itemId, engine::Node* parent, const engine::Size& size,
                                                   RVLabel* countLabel, RVLabel* nameLabel, RVLabel* descLabel);
    static engine::Node* addItemIconToNodeByToolDataInfo(ToolDataInfo* info, engine::Node* parent,
                                                         const engine::Size& size, RVLabel* countLabel,
                                                         RVLabel* nameLabel, RVLabel* descLabel, bool limited);
    static engine::Node* addItemNumberLabel(int itemId, engine::Node* node, const engine::Size& size);
    static engine::Node* addItemNumberLabelByToolDataInfo(ToolDataInfo* info, engine::Node* node,
                                                          const engine::Size& size);

    // --- fly-up tips and floating hints ----------------------------------------------------------------------------

    /// The one-button message panel, unless a tutorial instruction is showing; colour and duration have no effect.
    static void flyTips(const std::string& text, const engine::Color3B& color, float duration);
    static void flyTipsOnParent(const std::string& text, engine::Node* parent, const engine::Vec2& point,
                                const engine::Color3B& color);
    static void flyResourceChangeTip(const std::string& text, engine::Node* parent, const engine::Vec2& point,
                                     const engine::Color3B& color, int floatingType, int fontSize);
    static void flyResourceChangeTipWithIcon(const std::string& text, engine::Node* parent, const engine::Vec2& point,
                                             const engine::Color3B& color, int floatingType, int fontSize,
                                             const std::string& iconName);
    /// The floating hint: the content under an optional title. The first text, the first value, the flag and the
    /// number change nothing in what is shown.
    static void flyTip(const std::string& firstText, const std::string& title, const std::string& content,
                       float firstValue, float delay, bool flag, int number);
    static void flyTipsDefault(const std::string& firstText, const std::string& title, const std::string& content,
                               float firstValue, float delay);

    // --- widget and text utilities ---------------------------------------------------------------------------------

    /// The title of the normal, highlighted and disabled states; the selected state keeps its own.
    static void setButtonLabelStr(engine::ControlButton* button, const std::string& text);
    /// Centres the title on a point of the button, through every later layout.
    static void setButtonLabelPoint(engine::ControlButton* button, const engine::Vec2& point);
    /// The title colour of the normal, highlighted and disabled states.
    static void setButtonLabelColor(engine::ControlButton* button, const engine::Color3B& color);
    /// A nine-slice background of the frame for each of the normal, highlighted and disabled states; nothing when
    /// the button or the name is null.
    static void setButtonSprite(engine::ControlButton* button, const char* frameName);
    /// Sets or clears the grey shader on the node's sprites (the node itself when it is one).
    static void makeSpriteGray(engine::Node* node, bool grey, bool recursive);
    /// A new sprite of a lightened (true) or greyed (false) copy of the sprite's pixels.
    static engine::Sprite* setSpriteLightGray(engine::Sprite* sprite, bool lighten);
    /// Scales the sprite to fit a square of that size; with `force` also up.
    static engine::Sprite* setSpriteMaxSize(engine::Sprite* sprite, int size, bool force);
    /// The pieces between the separators, empty ones included.
    static engine::Array* split(const std::string& text, const std::string& separator);
    /// Every occurrence of the pattern replaced; an empty pattern leaves the text as it is.
    static std::string replaceString(const std::string& text, const std::string& pattern,
                                     const std::string& replacement);
    /// Appends the non-empty pieces between any of the separator characters.
    static void splitStrByTag(const std::string& text, const std::string& separators, std::vector<std::string>& list);
    /// At most `count` whole characters from character `start`.
    static std::string subStrByUTF8(const std::string& text, int start, int count);
    /// The object as a dictionary, or a new empty one.
    static engine::Dictionary* dynamciCaseDict(engine::Ref* object);
    /// The object as a dictionary, or null.
    static engine::Dictionary* dynamciCaseDictNull(engine::Ref* object);
    /// The object as a text object, or a new one holding the default.
    static engine::String* dynamciCaseStr(engine::Ref* object, const std::string& defaultText);
    /// Passing a tutorial step stores nothing.
    static void saveStep(const std::string& step) {}
    /// "1" for the languages that have their own fonts and texts, else the empty text.
    static std::string getMoreLanguageType(const std::string& code);
};
