#pragma once

#include <QString>

namespace orvanta::app {

// What a Child Login PIN candidate's trial unlock (`--unlock-dashboard`) tells. Only a reply
// that proves the candidate is not the Parent PIN accepts it; anything else refuses it.
struct ChildPinCheck {
  enum class Outcome {
    Accept,
    MatchesParentPin,  // the reply opened a session: `sessionToken` holds its token
    Refuse,
  };
  Outcome outcome = Outcome::Refuse;
  QString error;         // the dialog's error text when not accepted
  QString sessionToken;  // only with MatchesParentPin

  static ChildPinCheck ofReply(const QString& reply);
};

// The candidate's length rule: 4 to 20 characters after trimming.
bool childPinLengthValid(const QString& trimmedPin);

}  // namespace orvanta::app
