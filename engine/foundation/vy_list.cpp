/*
 * Edits the chain of an owning doubly linked list by rewriting neighbour links, so no member is
 * copied or reallocated. Insertions and moves here go through LinkAfter, removals and moves
 * through Unlink, and these two keep head_ and tail_ matching the chain's ends. Neither touches
 * cursor_, so each caller settles it, and deletions must not leave it on a freed member.
 */
#include "foundation/vy_list.h"

namespace kx {

// The member must be in this list: a missing neighbour is taken to mean that it stands at that
// end, so head_ or tail_ is overwritten.
void CVyList::Unlink(CVyObject* member)
{
    if (member->prev_)
        member->prev_->next_ = member->next_;
    else
        head_ = member->next_;
    if (member->next_)
        member->next_->prev_ = member->prev_;
    else
        tail_ = member->prev_;
    // Nulled only after both neighbours have been joined through these links.
    member->next_ = member->prev_ = nullptr;
}

void CVyList::LinkAfter(CVyObject* member, CVyObject* before)
{
    // Read before any link changes, since before->next_ is about to be overwritten.
    CVyObject* after = before ? before->next_ : head_;
    member->prev_ = before;
    member->next_ = after;
    if (before)
        before->next_ = member;
    else
        head_ = member;
    if (after)
        after->prev_ = member;
    else
        tail_ = member;
}

void CVyList::Clear()
{
    while (CVyObject* last = tail_) {
        // Unlinking first moves tail_ to the predecessor, which both advances the loop and keeps
        // freed memory out of the chain.
        Unlink(last);
        delete last;
    }
    cursor_ = nullptr;
}

CVyObject* CVyList::Prepend(CVyObject* object)
{
    if (!object)
        return nullptr;
    LinkAfter(object, nullptr);
    cursor_ = object;
    return object;
}

CVyObject* CVyList::FindById(uint64_t id) const
{
    for (CVyObject* member = head_; member; member = member->next_)
        if (member->id == id)
            return member;
    return nullptr;
}

uint64_t CVyList::MaxId() const
{
    uint64_t largest = 0;
    for (CVyObject* member = head_; member; member = member->next_)
        if (member->id > largest)
            largest = member->id;
    return largest;
}

int CVyList::DeleteById(uint64_t id)
{
    // The cursor goes to the head even when no id matches.
    return DeleteWhere([id](const CVyObject* member) { return member->id == id; });
}

int CVyList::PurgeZeroId()
{
    return DeleteById(0);
}

bool CVyList::Delete(CVyObject* member)
{
    // Walking the list first keeps a foreign object from being unlinked from a list it is not in.
    cursor_ = head_;
    while (cursor_ && cursor_ != member)
        cursor_ = cursor_->next_;
    if (!cursor_)
        return false;
    // Both neighbours are saved now because Unlink nulls the member's links.
    CVyObject* successor = member->next_;
    CVyObject* predecessor = member->prev_;
    Unlink(member);
    delete member;
    cursor_ = successor ? successor : predecessor;
    return true;
}

bool CVyList::DeleteLast()
{
    CVyObject* last = tail_;
    if (!last)
        return false;
    // Compared before the delete, while the pointer is still valid.
    const bool cursorOnLast = cursor_ == last;
    Unlink(last);
    delete last;
    if (cursorOnLast)
        cursor_ = tail_;
    return true;
}

void CVyList::SwapWithPrevious(CVyObject* member)
{
    if (!member || !member->prev_)
        return;
    CVyObject* predecessor = member->prev_;
    Unlink(member);
    // A null predecessor->prev_ makes the member the new head.
    LinkAfter(member, predecessor->prev_);
}

void CVyList::Sort(CVyCompare compare)
{
    if (!head_ || !head_->next_)
        return;
    // Insertion sort on the links: everything up to the anchor is in order; an out-of-order candidate
    // goes back past every member that compares above it, never past an equal one.
    CVyObject* anchor = head_;
    while (CVyObject* candidate = anchor->next_) {
        if (compare(anchor, candidate) <= 0) {
            anchor = candidate;
            continue;
        }
        // The anchor is already known to compare above the candidate, so the search starts one
        // before it. With 2, 5, 3 the anchor is 5 and place stops at 2, giving 2, 3, 5.
        CVyObject* place = anchor->prev_;
        while (place && compare(place, candidate) > 0)
            place = place->prev_;
        Unlink(candidate);
        // The anchor stays put; its next_ is now the following candidate. A null place puts the
        // candidate at the head.
        LinkAfter(candidate, place);
    }
}

bool CVyList::MoveToTail(CVyObject* member)
{
    if (!member)
        return false;
    if (member == tail_)
        return true;
    Unlink(member);
    LinkAfter(member, tail_);
    cursor_ = member;
    return true;
}

bool CVyList::MoveToHead(CVyObject* member)
{
    if (!member)
        return false;
    if (member == head_)
        return true;
    Unlink(member);
    LinkAfter(member, nullptr);
    cursor_ = member;
    return true;
}

bool CVyList::MoveAfter(CVyObject* member, CVyObject* other)
{
    if (!member || !other || member == other)
        return false;
    // other->next_ is null here, and MoveToTail also sets the cursor.
    if (other == tail_)
        return MoveToTail(member);
    if (other->next_ == member)
        return false;
    Unlink(member);
    LinkAfter(member, other);
    cursor_ = member;
    return true;
}

bool CVyList::MoveBefore(CVyObject* member, CVyObject* other)
{
    if (!member || !other || member == other)
        return false;
    if (other == head_)
        return MoveToHead(member);
    if (member->next_ == other)
        return false;
    Unlink(member);
    // other->prev_ cannot be the member, as that case returned above.
    LinkAfter(member, other->prev_);
    cursor_ = member;
    return true;
}

} // namespace kx
