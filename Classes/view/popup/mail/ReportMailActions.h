// The actions every report mail window offers on the mail it shows: delete it after a confirmation, keep (save) or
// unkeep it, and jump to the place the report names on the world map.
#pragma once

#include <functional>
#include <string>

class MailDataInfo;

namespace engine {
class ControlButton;
class Node;
} // namespace engine

namespace report_actions {

/// A floating hint with the text of the key, with or without the keep icon.
void tip(const std::string& key, bool withIcon);

/// While the mail is kept the unkeep button shows, otherwise the keep button.
void showSaveButtons(const MailDataInfo* mail, engine::ControlButton* addSaveBtn, engine::ControlButton* unSaveBtn);

/// A kept mail is refused with a tip; any other asks for confirmation and, on yes, runs `confirmed` on the window
/// once the question has left the screen (the page below it is then the window again).
/// `lastFlag` is the question panel's last flag.
void deleteClick(const MailDataInfo* mail, engine::Node* window, std::function<void()> confirmed, bool lastFlag = true);

/// Removes the mail from the mailbox and the server, and brings back the page below.
void confirmedDelete(const MailDataInfo* mail);

/// Keeps or unkeeps the mail at once and asks the server to do the same; a full mailbox refuses a keep when
/// `checkFull` is set.
void saveToggle(MailDataInfo* mail, engine::ControlButton* addSaveBtn, engine::ControlButton* unSaveBtn,
                bool checkFull = true);

/// Shows the world map at the position index (from the city it switches scenes) and closes every window.
void jumpToPosition(int index);

} // namespace report_actions
