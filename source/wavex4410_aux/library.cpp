// Component name of this library, written into every elaboration it raises.
namespace {
[[maybe_unused]] constexpr const char* kComponent = "wavex4410_aux";
}
