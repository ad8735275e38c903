#pragma once
// The advisor: the server's advised and current values per advice, the texts and targets of the "advise" rows,
// the percentages shown, and the queue of pushed advice prompts for the HUD's bubble.

#include <deque>
#include <map>
#include <string>
#include <vector>

class DseAdvise;

struct AdviseValue {
    int adviseValue = 0;
    int curValue = 0;
};

class AdviseController {
public:
    /// The three detail pages of the advisor window.
    enum AdviseType { kBattle = 1, kDevelopment = 2, kMarch = 3 };
    static constexpr int kNoPrompt = -1;

    static AdviseController* getInstance();
    static void DestroyInstance();
    void reset() {}

    void setData(const DseAdvise& message);
    std::string getCaptionByAdviseId(int id) const;
    std::string getIconPathByAdviseId(int id) const;
    std::string getContentByAdviseId(int id) const;
    int getGotoTypeByAdviseId(int id) const;
    std::vector<std::string> getItemListByAdviseId(int id) const;
    std::vector<int> getIdVecByType(int type) const;
    int getPercentageByAdviseId(int id);
    int getSumPercentageByType(int type);
    void addAdvisePrompt(int contentId) { m_prompts.push_back(contentId); }
    int getFirstAdvisePrompt();

private:
    AdviseController() = default;
    std::string rowValue(int id, const char* attribute) const;

    std::map<int, AdviseValue> m_values;
    std::deque<int> m_prompts;
};
