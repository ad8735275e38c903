// The popup guides already seen (563), kept by the popup guide controller for its next check.
#pragma once

class DsePopup;

class PopupGuideReceive {
public:
    static void handleResponse(DsePopup& message);
};
