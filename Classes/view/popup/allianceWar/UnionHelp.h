// One alliance help request as the help window keeps it: who asked, for which queue, how many helps it has had out of
// how many it can take, and whether the player may help it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

// A plain record with no checks and no links between its fields: getters hand out copies and
// setters take a value and keep it as given. `makeRecord` fills one from a server dictionary, the
// help window stores it by value in its list, and a row reads it back to draw itself. `Stats`
// steers the rest: it decides the record's place in the list, whether the row offers a help button
// and whether "help all" takes the record away.
class UnionHelp final {
public:
    /// What `Stats` holds for a request of another member, which the player may help.
    static constexpr int32_t kOtherMember = 1;
    // Also the default, so a request whose `stats` value is missing counts as the player's own and
    // cannot be helped.
    static constexpr int32_t kOwn = 0;

    virtual int32_t getRank() const { return m_rank; }
    virtual void setRank(int32_t value) { m_rank = value; }
    virtual std::string getIcon() const { return m_icon; }
    virtual void setIcon(std::string value) { m_icon = std::move(value); }
    virtual std::string getName() const { return m_name; }
    virtual void setName(std::string value) { m_name = std::move(value); }
    virtual bool getIsValid() const { return m_isValid; }
    virtual void setIsValid(bool value) { m_isValid = value; }
    virtual int32_t getCurrentHelp() const { return m_currentHelp; }
    virtual void setCurrentHelp(int32_t value) { m_currentHelp = value; }
    virtual int32_t getLevel() const { return m_level; }
    virtual void setLevel(int32_t value) { m_level = value; }
    virtual int32_t getStats() const { return m_stats; }
    virtual void setStats(int32_t value) { m_stats = value; }
    virtual std::string getItemId() const { return m_itemId; }
    virtual void setItemId(std::string value) { m_itemId = std::move(value); }
    virtual std::string getPic() const { return m_pic; }
    virtual void setPic(std::string value) { m_pic = std::move(value); }
    virtual int32_t getPicVer() const { return m_picVer; }
    virtual void setPicVer(int32_t value) { m_picVer = value; }
    virtual std::string getHelpId() const { return m_helpId; }
    virtual void setHelpId(std::string value) { m_helpId = std::move(value); }
    virtual std::string getSenderId() const { return m_senderId; }
    virtual void setSenderId(std::string value) { m_senderId = std::move(value); }
    virtual std::string getAllianceId() const { return m_allianceId; }
    virtual void setAllianceId(std::string value) { m_allianceId = std::move(value); }
    virtual std::string getBuildingName() const { return m_buildingName; }
    virtual void setBuildingName(std::string value) { m_buildingName = std::move(value); }
    virtual int32_t getAmount() const { return m_amount; }
    virtual void setAmount(int32_t value) { m_amount = value; }
    virtual int32_t getAllianceHelpType() const { return m_allianceHelpType; }
    virtual void setAllianceHelpType(int32_t value) { m_allianceHelpType = value; }

private:
    int32_t m_rank = 0;
    std::string m_icon;
    std::string m_name;
    bool m_isValid = false;
    int32_t m_currentHelp = 0;
    int32_t m_level = 0;
    int32_t m_stats = 0;
    std::string m_itemId;
    std::string m_pic;
    int32_t m_picVer = 0;
    // Kept as text and matched as text; it is turned into a number only when a help is sent.
    std::string m_helpId;
    std::string m_senderId;
    std::string m_allianceId;
    std::string m_buildingName;
    // How many helps the request can take. Zero is allowed, and the row then draws its bar without
    // dividing.
    int32_t m_amount = 0;
    // Zero is the building queue, so a dictionary without a type reads as a building request.
    int32_t m_allianceHelpType = 0;
};
