// The C entry points of the TCP/IP library.
#include "platform/nltcp.h"

#include <unistd.h>

#include "platform/nlport/event_list.h"
#include "platform/nlport/port_calls.h"
#include "platform/nltcp/tcp_socket.h"

using nlport::Fault;
using nlport::Kind;
using nltcp::Errors;
using nltcp::TcpSocket;

namespace {

nlport::EventList<NLTCP_EVENT_INIT>& Events() {
    static nlport::EventList<NLTCP_EVENT_INIT> events;
    return events;
}

std::shared_ptr<TcpSocket> FindByHandle(int handle) {
    return std::static_pointer_cast<TcpSocket>(nlport::FindPort(handle, Kind::kTcp));
}

// 0, or the code of a null host or a port outside 1..65535.
int CheckAddress(const char* host, int port) {
    if (!host || !*host) return Errors().Fail(Fault::kNullArgument);
    if (port < 1 || port > nltcp::kLastPortNumber) return Errors().Fail(Fault::kBadPortNumber);
    return 0;
}

}  // namespace

extern "C" {

int NLTCP_GetDLLVersion(char* version) { return nlport::CopyVersion(Errors(), nltcp::kVersion, version); }

int NLTCP_GetErrorText(int errorCode, char* text) { return Errors().Text(errorCode, text); }

int NLTCP_GetLastError(int socketHandle, int* errorCode, char* text) {
    return nlport::CallGetLastError(Errors(), Kind::kTcp, socketHandle, errorCode, text);
}

int NLTCP_AddEventHandler(int socketHandle, NLTCP_EVENT_INIT* init) {
    if (socketHandle != 0 && !FindByHandle(socketHandle)) return Errors().Fail(Fault::kUnknownHandle);
    return Events().Add(Errors(), socketHandle, init);
}

int NLTCP_DelEventHandler(int socketHandle, NLTCP_EVENT_INIT* init) {
    return Events().Remove(Errors(), socketHandle, init);
}

int NLTCP_Detect(const char* hostAddress, int port) {
    if (const int bad = CheckAddress(hostAddress, port); bad < 0) return bad;
    if (auto endpoint = nlport::FindTcpEndpoint(hostAddress, port)) {
        return endpoint->Available() ? 0 : Errors().Fail(Fault::kConnectRefused);
    }
    Fault fault = Fault::kOpenFailed;
    const int fd = nltcp::ConnectSocket(hostAddress, port, fault);
    if (fd < 0) return Errors().Fail(fault);
    ::close(fd);
    return 0;
}

int NLTCP_Connect(const char* hostAddress, int port) {
    if (const int bad = CheckAddress(hostAddress, port); bad < 0) return bad;
    std::shared_ptr<TcpSocket> socket;
    if (auto endpoint = nlport::FindTcpEndpoint(hostAddress, port)) {
        auto channel = endpoint->Connect(true);
        if (!channel) return Errors().Fail(Fault::kConnectRefused);
        socket = std::make_shared<TcpSocket>(hostAddress, port, -1, std::move(channel));
    } else {
        Fault fault = Fault::kOpenFailed;
        const int fd = nltcp::ConnectSocket(hostAddress, port, fault);
        if (fd < 0) return Errors().Fail(fault);
        socket = std::make_shared<TcpSocket>(hostAddress, port, fd, nullptr);
    }
    return nlport::RegisterPort(socket);
}

int NLTCP_DisConnect(int socketHandle) { return nlport::CallClose(Errors(), Kind::kTcp, socketHandle); }

int NLTCP_GetSocketList(int previous) { return nlport::NextPort(Kind::kTcp, previous); }

int NLTCP_GetSocketPara(int socketHandle, const char* name, char* value) {
    auto socket = FindByHandle(socketHandle);
    if (!socket) return Errors().Fail(Fault::kUnknownHandle);
    auto lock = socket->Lock();
    return nlport::NoteResult(*socket, socket->GetPara(name, value));
}

int NLTCP_SetSocketPara(int socketHandle, const char* name, const char* value) {
    auto socket = FindByHandle(socketHandle);
    if (!socket) return Errors().Fail(Fault::kUnknownHandle);
    auto lock = socket->Lock();
    return nlport::NoteResult(*socket, socket->SetPara(name, value));
}

int NLTCP_GetSocketHnd(const char* hostAddress, int port) {
    if (const int bad = CheckAddress(hostAddress, port); bad < 0) return bad;
    for (int h = nlport::NextPort(Kind::kTcp, 0); h > 0; h = nlport::NextPort(Kind::kTcp, h)) {
        auto socket = FindByHandle(h);
        if (socket && socket->Host() == hostAddress && socket->PortNumber() == port) return h;
    }
    return Errors().Code(Fault::kUnknownHandle);
}

int NLTCP_GetSocketState(int socketHandle) {
    auto socket = FindByHandle(socketHandle);
    if (!socket) return Errors().Fail(Fault::kUnknownHandle);
    auto lock = socket->Lock();
    return socket->Connected() ? 1 : 0;
}

int NLTCP_Transceive(int socketHandle, const unsigned char* send, int sendLength, unsigned char* receive,
                     int receiveSize) {
    return nlport::CallTransceive(Errors(), Kind::kTcp, socketHandle, send, sendLength, receive, receiveSize);
}

int NLTCP_Transmit(int socketHandle, const unsigned char* data, int length) {
    return nlport::CallTransmit(Errors(), Kind::kTcp, socketHandle, data, length);
}

int NLTCP_Receive(int socketHandle, unsigned char* buffer, int size) {
    return nlport::CallReceive(Errors(), Kind::kTcp, socketHandle, buffer, size);
}

}  // extern "C"
