// The replies to the mail operations (539): the entry point checks the result once, then one sub-handler per
// operation type.
#pragma once

class DseMailOpt;

class MailOptReceive {
public:
    MailOptReceive() = delete;

    static void handleResponse(DseMailOpt& reply, int index);

    static void getMailListBack(DseMailOpt& reply, int index);
    static void getReportBack(DseMailOpt& reply, int index);
    static void getMailListByTypeBack(DseMailOpt& reply, int index);
    static void markReadBack(DseMailOpt& reply, int index);
    static void markReadAllBack(DseMailOpt& reply, int index);
    static void getMailRewardBack(DseMailOpt& reply, int index);
    static void markBriefingReadBack(DseMailOpt& reply, int index);
    static void deleteMailBack(DseMailOpt& reply, int index);
    static void deleteAllBack(DseMailOpt& reply, int index);

    // Sending and opening.
    static void playerOrAllianceMailBack(DseMailOpt& reply, int index);
    static void openMailBack(DseMailOpt& reply, int index);
    static void OpenAllianceMailBack(DseMailOpt& reply, int index);
    static void openDialogMailBack(DseMailOpt& reply, int index);
};
