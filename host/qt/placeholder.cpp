// STUB: removed once the desktop side has files of its own.
namespace vel { void Qt_Placeholder() {} }
