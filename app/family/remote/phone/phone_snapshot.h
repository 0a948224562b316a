#pragma once

#include <optional>

#include "app/family/remote/phone/phone_view_fields.h"
#include "app/support/json.h"

namespace orvanta::app {

// The phone's stored snapshot: 27 keys in a fixed order ("appSchedules" only when the view has
// allowed hours); fields without a value are null.
Json phoneSnapshot(const PhoneViewFields& fields);

// `current` with every snapshot key read back, and the unseen alerts of "alerts" added to the
// shown ones. None when a member has another JSON type than its field takes ("apps" that is not
// an array, "battery" given as text): such a snapshot restores nothing, like a missing one.
std::optional<PhoneViewFields> restorePhoneSnapshot(const PhoneViewFields& current,
                                                    const Json& snapshot);

}  // namespace orvanta::app
