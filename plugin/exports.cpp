// The exported functions of libnavlet.so: each checks that the caller can be served, hands its
// integers to the plug-in's state, and returns 0; nothing thrown ever leaves the library.
#include <exception>

#include "browser.h"
#include "navlet.h"

namespace {

template <typename F>
int32_t Serve(F&& f) {
  try {
    if (navlet::Browser::Callable()) f(navlet::Browser::Instance());
  } catch (...) {
  }
  return 0;
}

// Handles and addresses arrive as 32-bit integers; they are unsigned quantities.
std::uint32_t Unsigned(int32_t v) { return static_cast<std::uint32_t>(v); }

}  // namespace

extern "C" {

int32_t WBCreate(int32_t parent) {
  return Serve([&](navlet::Browser& b) { b.Create(Unsigned(parent)); });
}

int32_t WBLocate(int32_t left, int32_t top, int32_t width, int32_t height) {
  return Serve([&](navlet::Browser& b) { b.Locate(left, top, width, height); });
}

int32_t WBUrl(int32_t text_cell) {
  return Serve([&](navlet::Browser& b) { b.Navigate(Unsigned(text_cell)); });
}

int32_t WBHook(int32_t target) {
  return Serve([&](navlet::Browser& b) { b.Hook(Unsigned(target)); });
}

// The document is only looked at: there is nothing to do with it.
int32_t WBOnClick(void) { return 0; }

int32_t WBDelete(void) {
  return Serve([](navlet::Browser& b) { b.Delete(); });
}

int32_t WBSurvey(int32_t mode, int32_t target) {
  return Serve([&](navlet::Browser& b) { b.Survey(mode, Unsigned(target)); });
}

}  // extern "C"
