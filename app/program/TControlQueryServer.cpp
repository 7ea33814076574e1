#include "app/program/TControlQueryServer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "app/program/ControlQueries.h"
#include "platform/base/Exception.h"
#include "platform/base/MainThread.h"

namespace {

/// A request longer than this is cut off.
constexpr size_t MaxRequest = 4096;

/// The request line read from AConnection (without its line feed); a silent client is given up on after
/// two seconds.
String ReadRequest(int AConnection) {
  const timeval Patience { 2, 0 };
  setsockopt(AConnection, SOL_SOCKET, SO_RCVTIMEO, &Patience, sizeof Patience);
  String Request;
  char C = 0;
  while (Request.size() < MaxRequest && recv(AConnection, &C, 1, 0) == 1 && C != '\n') Request += C;
  return Request;
}

/// Whether the process at the other end of AConnection runs as this program's user.
bool SameUser(int AConnection) {
  ucred Peer {};
  socklen_t Size = sizeof Peer;
  return getsockopt(AConnection, SOL_SOCKET, SO_PEERCRED, &Peer, &Size) == 0 && Peer.uid == geteuid();
}

void WriteAll(int AConnection, const String& AText) {
  for (size_t Sent = 0; Sent < AText.size();) {
    const ssize_t Written = send(AConnection, AText.data() + Sent, AText.size() - Sent, MSG_NOSIGNAL);
    if (Written <= 0) return;
    Sent += size_t(Written);
  }
}

}  // namespace

TControlQueryServer::TControlQueryServer(const String& APath) : FPath(APath) {
  sockaddr_un Address {};
  Address.sun_family = AF_UNIX;
  if (APath.size() >= sizeof Address.sun_path) throw Exception("The control query socket's path is too long: " + APath);
  std::memcpy(Address.sun_path, APath.c_str(), APath.size() + 1);
  // A socket left by an earlier run is replaced; any other file at the path is the user's and stays.
  if (struct stat Existing {}; lstat(APath.c_str(), &Existing) == 0) {
    if (!S_ISSOCK(Existing.st_mode))
      throw Exception("Cannot listen for control queries on " + APath + ": a file that is not a socket is there");
    unlink(APath.c_str());
  }
  FSocket = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The socket file takes the socket's mode less the umask: the owner's alone from its creation on.
  const bool Bound = FSocket >= 0 && fchmod(FSocket, 0600) == 0 &&
                     bind(FSocket, reinterpret_cast<sockaddr*>(&Address), sizeof Address) == 0;
  if (!Bound || listen(FSocket, 4) != 0 || pipe2(FWake, O_CLOEXEC) != 0) {
    const String Reason = std::strerror(errno);
    if (Bound) unlink(APath.c_str());
    if (FSocket >= 0) close(FSocket);
    throw Exception("Cannot listen for control queries on " + APath + ": " + Reason);
  }
  if (struct stat Made {}; lstat(APath.c_str(), &Made) == 0) FInode = { Made.st_dev, Made.st_ino };
  FListener = std::thread([this] { Listen(); });
}

TControlQueryServer::~TControlQueryServer() {
  const char Stop = 0;
  if (write(FWake[1], &Stop, 1) != 1) std::terminate();
  // A request in progress waits for this thread to answer it.
  WaitServing([this] { return FDone.load(); });
  FListener.join();
  for (int Handle : { FSocket, FWake[0], FWake[1] }) close(Handle);
  // Only the socket this server made goes: whatever replaced it since is left alone.
  struct stat Now {};
  if (lstat(FPath.c_str(), &Now) == 0 && S_ISSOCK(Now.st_mode) && std::pair(Now.st_dev, Now.st_ino) == FInode)
    unlink(FPath.c_str());
}

void TControlQueryServer::Listen() {
  for (;;) {
    pollfd Waits[2] { { FSocket, POLLIN, 0 }, { FWake[0], POLLIN, 0 } };
    if (poll(Waits, 2, -1) < 0 && errno != EINTR) break;
    if (Waits[1].revents) break;
    if (!(Waits[0].revents & POLLIN)) continue;
    const int Connection = accept4(FSocket, nullptr, nullptr, SOCK_CLOEXEC);
    if (Connection < 0) continue;
    // Another user on the machine gets no answer: the answers tell what the program shows.
    if (SameUser(Connection)) Serve(Connection);
    close(Connection);
  }
  FDone = true;
  WakeWaiters();
}

void TControlQueryServer::Serve(int AConnection) {
  const String Request = ReadRequest(AConnection);
  String Answer;
  try {
    Synchronize([&] { Answer = AnswerControlQuery(Request); });
  } catch (const std::exception& E) {
    Answer = String("error: ") + E.what() + "\n";
  }
  WriteAll(AConnection, Answer);
}
