// Every form of an object a part could add for the whole process, each beside a constant of the
// same form that is no state.
#include <map>
#include <string>

namespace added_detail {

int counter = 0;
const int kLimit = 4;
std::map<int, std::u16string> names;
const std::map<int, std::u16string> kNames = {{1, u"un"}};
const char16_t* lastName = nullptr;
const char16_t* const kFirstName = u"premier";
void (*onChange)(int) = nullptr;
int Counted(int step);
std::u16string greeting(u"bonjour");
const std::u16string kGreeting(u"salut");
double Scaled(double factor, int steps);

} // namespace added_detail

namespace {

double scale{1.5};
constexpr double kScale = 2.0;

} // namespace

inline bool shown = false;
inline constexpr bool kShown = true;
extern int sharedCount;

class Holder {
public:
    static Holder* current;
    static constexpr int kSlots = 3;
    inline static std::u16string title;
    static const Holder* First();

    int Next()
    {
        static int next = 0;
        static const std::u16string kTag(u"n");
        return ++next;
    }
};

Holder* Holder::current = nullptr;

std::u16string& Caption(char16_t separator)
{
    if (separator == u',') {
        static std::u16string caption(u"a");
        return caption;
    }
    auto reset = [](int) {
        static thread_local int calls;
        return ++calls;
    };
    return Caption(static_cast<char16_t>(reset(0)));
}
