/*
 * Keeps points in a vector that owns them, while two multimaps index the same pointers by X and by
 * key. Insert fills all three, and RemoveLast and Clear empty them together with deleting the
 * points. The indexes keep the values from insertion: after a later SetKey, FindByName still finds
 * the point under its old key.
 */
#include "app/model/plane_points.h"

#include "app/model/text_fields.h"

std::u16string gPoint::GetKey() const
{
    return TrimBlanks(GetField(name, 1, u"|"));
}

void gPoint::SetKey(const std::u16string& key)
{
    // Built apart from name, whose old fields are still being read. Key 9 turns "7| a |b|c|d|e"
    // into "9|a|b|c|d|e".
    std::u16string result = key;
    // GCC 12 at -O2 wrongly sees an overlapping copy in the inlined literal + string.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    for (int n = 2; n <= 5; ++n)
        result += u"|" + TrimBlanks(GetField(name, n, u"|"));
#pragma GCC diagnostic pop
    name = result + u"|" + GetField(name, 6, u"|");
}

gNodes::~gNodes()
{
    Clear();
}

int gNodes::Count() const
{
    return static_cast<int>(points.size());
}

gPoint* gNodes::Get(int i) const
{
    return i >= 0 && i < Count() ? points[i] : nullptr;
}

gPoint* gNodes::AddPoint(double x, double y, double z)
{
    return Insert(new gPoint(x, y, z));
}

gPoint* gNodes::Insert(gPoint* p)
{
    if (!p)
        return nullptr;
    const std::u16string key = p->GetKey();
    // Points without a key skip this check and the key index, so any number of them can be stored.
    if (!key.empty() && FindByName(key))
        return p;
    points.push_back(p);
    if (!key.empty())
        byKey.emplace(key, p);
    byX.emplace(p->x, p);
    return p;
}

gPoint* gNodes::FindByName(const std::u16string& key) const
{
    const auto it = byKey.find(key);
    return it == byKey.end() ? nullptr : it->second;
}

void gNodes::RemoveLast()
{
    if (points.empty())
        return;
    gPoint* last = points.back();
    points.pop_back();
    // The indexes hold the point under the key and X it was inserted with, not its current ones.
    for (auto it = byX.begin(); it != byX.end(); ++it)
        if (it->second == last) {
            byX.erase(it);
            break;
        }
    for (auto it = byKey.begin(); it != byKey.end(); ++it)
        if (it->second == last) {
            byKey.erase(it);
            break;
        }
    // Deleted last, once neither index refers to it.
    delete last;
}

void gNodes::Clear()
{
    for (gPoint* p : points)
        delete p;
    points.clear();
    byX.clear();
    byKey.clear();
}

double gNodes::SignedArea() const
{
    double sum = 0;
    const gPoint* previous = nullptr;
    for (const gPoint* q : points) {
        if (!q)
            continue;
        // A clockwise ring (0,0), (0,2), (2,2), (2,0), (0,0) sums to 8, giving area 4.
        if (previous)
            sum += (q->x - previous->x) * (q->y + previous->y);
        previous = q;
    }
    return sum / 2;
}
