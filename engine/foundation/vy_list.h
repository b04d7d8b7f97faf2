#pragma once
// The engine's one kind of collection: a doubly linked intrusive list that owns its members. Every
// operation that takes a member out of the list destroys it; the order is meaningful (drawing order in
// a block, listing order in a table). No operation allocates.
//
// The cursor is the member last placed or found: Append, Prepend and the moves leave it on the member
// they placed; the purges leave it on the head; Delete and DeleteLast say below where it goes.
#include "foundation/vy_object.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

namespace kx {

// Positive when the first member belongs after the second.
using CVyCompare = int (*)(const CVyObject* first, const CVyObject* second);

class CVyList {
public:
    CVyList() = default;
    CVyList(const CVyList&) = delete;
    CVyList& operator=(const CVyList&) = delete;
    virtual ~CVyList() { Clear(); }

    CVyObject* Head() const { return head_; }
    CVyObject* Tail() const { return tail_; }
    CVyObject* Cursor() const { return cursor_; }
    bool IsEmpty() const { return head_ == nullptr; }

    // Deletes every member from the tail towards the head.
    void Clear();
    // Links a free object after the tail / before the head; returns it.
    CVyObject* Append(CVyObject* object);
    CVyObject* Prepend(CVyObject* object);
    class Appender;
    // Takes a new member and links it after the tail; answers it with its own type.
    template <class Member>
    Member* Adopt(std::unique_ptr<Member> member);
    // Builds a member from the arguments and adopts it.
    template <class Member, class... Args>
    Member* Emplace(Args&&... args)
    {
        return Adopt(std::make_unique<Member>(std::forward<Args>(args)...));
    }

    // First member from the head with that id, or null.
    CVyObject* FindById(uint64_t id) const;
    // Largest member id (unsigned); 0 for an empty list.
    uint64_t MaxId() const;
    // Delete every member with that id / with id 0; return how many went.
    int DeleteById(uint64_t id);
    int PurgeZeroId();

    // Deletes every member the predicate (called with each member) picks, in one walk; the cursor ends
    // on the head. Answers how many went.
    template <class Pick>
    int DeleteWhere(Pick pick);
    // Deletes the member; false when it is not in this list (cursor null, nothing changed). On success
    // the cursor is left on the member's successor, or on its predecessor when it was the tail.
    bool Delete(CVyObject* member);
    // Deletes the tail; false for an empty list. The cursor follows only when it stood on the tail.
    bool DeleteLast();

    // Exchanges the member with its predecessor; nothing for the head.
    void SwapWithPrevious(CVyObject* member);
    // Stable: members that compare equal keep their order. Linear on a sorted list.
    void Sort(CVyCompare compare);

    // The moves take members of this list. MoveToTail/MoveToHead answer false only for a null member
    // (a member already in place is left alone and answers true).
    bool MoveToTail(CVyObject* member);
    bool MoveToHead(CVyObject* member);
    // Places the member right after / before the other; false for a null or identical pair and when
    // the member already stands there.
    bool MoveAfter(CVyObject* member, CVyObject* other);
    bool MoveBefore(CVyObject* member, CVyObject* other);

private:
    void Unlink(CVyObject* member);
    void LinkAfter(CVyObject* member, CVyObject* before); // null before: at the head
    static void LinkAtEnd(CVyObject* member, CVyObject*& head, CVyObject*& tail);

    CVyObject* head_ = nullptr;
    CVyObject* tail_ = nullptr;
    CVyObject* cursor_ = nullptr;
};

// Inline: loads append a million members one after another.
inline void CVyList::LinkAtEnd(CVyObject* member, CVyObject*& head, CVyObject*& tail)
{
    member->prev_ = tail;
    member->next_ = nullptr;
    (tail ? tail->next_ : head) = member;
    tail = member;
}

inline CVyObject* CVyList::Append(CVyObject* object)
{
    if (!object)
        return nullptr;
    LinkAtEnd(object, head_, tail_);
    cursor_ = object;
    return object;
}

// Appends as Append does, but keeps the list's ends to itself until it is destroyed, so that a loader's
// million appends keep them in registers. Nothing else may use the list meanwhile.
class CVyList::Appender {
public:
    explicit Appender(CVyList& list) : list_(list), head_(list.head_), tail_(list.tail_) {}
    Appender(const Appender&) = delete;
    Appender& operator=(const Appender&) = delete;
    ~Appender()
    {
        if (tail_ == list_.tail_)
            return;
        list_.head_ = head_;
        list_.tail_ = tail_;
        list_.cursor_ = tail_;
    }

    // The member must not be null.
    void Append(CVyObject* member) { LinkAtEnd(member, head_, tail_); }

private:
    CVyList& list_;
    CVyObject* head_;
    CVyObject* tail_;
};

template <class Member>
Member* CVyList::Adopt(std::unique_ptr<Member> member)
{
    static_assert(std::is_base_of_v<CVyObject, Member>);
    Append(member.get());
    return member.release();
}

template <class Pick>
int CVyList::DeleteWhere(Pick pick)
{
    int deleted = 0;
    CVyObject* member = head_;
    while (member) {
        CVyObject* successor = member->next_;
        if (pick(member)) {
            Unlink(member);
            delete member;
            ++deleted;
        }
        member = successor;
    }
    cursor_ = head_;
    return deleted;
}

} // namespace kx
