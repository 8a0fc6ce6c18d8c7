// SDL's X11 video opens D-Bus, and libdbus keeps its global state until dbus_shutdown, which SDL never
// calls on purpose. LeakSanitizer reads this hook at exit in every test program; other builds never call it.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
