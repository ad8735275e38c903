// Keeps the address of a UDP log receiver set by the developer login panel. Its log operations send nothing.
#pragma once

#include "engine/base/Ref.h"

#include <string>

class UDPLogger : public engine::Ref {
public:
    static UDPLogger* shared();

    void setUDPIPANDPORT(const std::string& host, const std::string& port);
    void resetUdpSocket() { m_socket = 0; }
    void LOG(unsigned kind, const std::string& text, const std::string& text2) {}
    void LOG(unsigned kind, int value, unsigned code, const std::string& text, const std::string& text2) {}
    void log(const std::string& text) {}

    const std::string& getHost() const { return m_host; }
    int getPort() const { return m_port; }
    int getSocket() const { return m_socket; }

private:
    std::string m_host;
    int m_port = 0;
    std::string m_hostCopy;
    int m_socket = 0;
};
