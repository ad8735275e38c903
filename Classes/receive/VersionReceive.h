// The version reply (556): keeps the server's addresses and update type, then asks for the login snapshot.
#pragma once

class DseVersion;

class VersionReceive {
public:
    static void handleResponse(DseVersion& message);
};
