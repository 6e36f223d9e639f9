// The interpreter's end of the editor link: a non-blocking listening socket watched by the
// message loop, per-connection record assembly, and synchronous notifications.
#include "host/qt/editor_link.h"

#include <unistd.h>

#include <cerrno>

#include "host/qt/editor_socket.h"

namespace vel {

EditorLink::EditorLink(Receiver on_record) : on_record_(std::move(on_record)) {}

EditorLink::~EditorLink() {
  for (auto& [fd, c] : connections_) {
    c.notifier.reset();
    close(fd);
  }
  accept_notifier_.reset();
  if (listen_fd_ >= 0) {
    close(listen_fd_);
    unlink(path_.c_str());
  }
}

bool EditorLink::Listen(std::string& error) {
  std::string dir;
  if (!link::Endpoint_Directory(true, dir, error)) return false;
  path_ = dir + "/" + link::Interpreter_Endpoint(getpid());
  listen_fd_ = link::Listen_On(path_, error);
  if (listen_fd_ < 0) return false;
  accept_notifier_ = std::make_unique<QSocketNotifier>(listen_fd_, QSocketNotifier::Read);
  QObject::connect(accept_notifier_.get(), &QSocketNotifier::activated, [this] { On_Accept(); });
  return true;
}

void EditorLink::On_Accept() {
  for (;;) {
    const int fd = link::Accept_From(listen_fd_);
    if (fd < 0) return;
    if (!link::Peer_Is_Us(fd)) {
      close(fd);
      continue;
    }
    Connection& c = connections_[fd];
    c.fd = fd;
    c.notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(c.notifier.get(), &QSocketNotifier::activated, [this, fd] { On_Readable(fd); });
  }
}

void EditorLink::On_Readable(int fd) {
  auto it = connections_.find(fd);
  if (it == connections_.end()) return;
  char chunk[8192];
  bool ended = false;
  for (;;) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n > 0) {
      it->second.buffer.append(chunk, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    ended = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
    break;
  }
  // Complete records are handed over in the order they arrived; the receiver may run a
  // nested message loop, so the connection is looked up again after each one.
  for (;;) {
    it = connections_.find(fd);
    if (it == connections_.end()) return;
    std::string& buffer = it->second.buffer;
    if (buffer.size() < 8) break;
    const uint32_t tag = link::Get_Le32(buffer, 0);
    const uint32_t length = link::Get_Le32(buffer, 4);
    if (length > link::Max_Record) {
      Drop(fd);
      return;
    }
    if (buffer.size() - 8 < length) break;
    const std::string text = buffer.substr(8, length);
    buffer.erase(0, 8 + static_cast<size_t>(length));
    on_record_(tag, text);
  }
  if (ended) Drop(fd);
}

void EditorLink::Drop(int fd) {
  auto it = connections_.find(fd);
  if (it == connections_.end()) return;
  // The notifier may be the one whose signal is being delivered: let the loop delete it.
  it->second.notifier->setEnabled(false);
  it->second.notifier.release()->deleteLater();
  close(fd);
  connections_.erase(it);
}

void EditorLink::Send(std::string_view text) {
  std::string dir, error;
  if (!link::Endpoint_Directory(false, dir, error)) return;
  const int fd = link::Connect_To(dir + "/" + link::Editor_Endpoint, error);
  if (fd < 0) return;
  std::string record;
  link::Put_Le32(record, static_cast<uint32_t>(text.size()));
  record += text;
  link::Write_All(fd, record);
  close(fd);
}

}  // namespace vel
