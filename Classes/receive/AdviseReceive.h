// The advisor's values (571) and an advice prompt (572), handed to the advice controller.
#pragma once

class DseAdvise;
class DseAdvisePrompt;

class AdviseReceive {
public:
    static void handleResponse(DseAdvise& message, int index);
    static void handleResponse(DseAdvisePrompt& message, int index);
};
