// libdbus, which SDL's X11 video starts, keeps process-wide memory that it never frees; under the leak
// checker of the sanitizer build that is no fault of ours.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
