// The interpreter's end of the editor link: listens for programs while the message loop runs
// and sends notifications to the editor.
#pragma once

#include <QSocketNotifier>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace vel {

class EditorLink {
 public:
  // Called for every complete inbound record, whatever its tag.
  using Receiver = std::function<void(uint32_t tag, const std::string& text)>;

  explicit EditorLink(Receiver on_record);
  ~EditorLink();
  EditorLink(const EditorLink&) = delete;
  EditorLink& operator=(const EditorLink&) = delete;

  // Listens on this process's endpoint; false with a message when the link cannot be made.
  bool Listen(std::string& error);
  // Best effort: nothing happens when no editor listens or it fails the checks.
  static void Send(std::string_view text);

 private:
  struct Connection {
    int fd = -1;
    std::unique_ptr<QSocketNotifier> notifier;
    std::string buffer;
  };
  void On_Accept();
  void On_Readable(int fd);
  void Drop(int fd);

  Receiver on_record_;
  int listen_fd_ = -1;
  std::string path_;
  std::unique_ptr<QSocketNotifier> accept_notifier_;
  std::map<int, Connection> connections_;
};

}  // namespace vel
