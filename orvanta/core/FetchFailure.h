#pragma once

namespace orvanta {

struct HttpResult;

// Why a refresh brought no data, which every face names alike: no answer
// came (no connection, a time-out, a dropped connection), the server
// answered with an error status, or an answer came that cannot be read.
// Only the first is a fault of the network.
struct FetchFailure
{
    // In rising weight: a refresh made of several requests is named by the
    // worst of their failures.
    enum class Kind { none, unreadable, errorStatus, noAnswer };

    Kind kind = Kind::none;
    // The error status, for errorStatus.
    int status = 0;

    static FetchFailure noAnswer() { return {Kind::noAnswer, 0}; }
    static FetchFailure errorStatus(int status) { return {Kind::errorStatus, status}; }
    static FetchFailure unreadable() { return {Kind::unreadable, 0}; }
    // What failed, for an answer that brought no document: a transport
    // failure, an error status, or else a body that could not be read.
    static FetchFailure of(const HttpResult &answer);
    // The heavier of two failures; the first of equal weight.
    static FetchFailure worse(const FetchFailure &first, const FetchFailure &second)
    {
        return second.kind > first.kind ? second : first;
    }

    bool failed() const { return kind != Kind::none; }
    bool isUnreadable() const { return kind == Kind::unreadable; }

    friend bool operator==(const FetchFailure &, const FetchFailure &) = default;
};

} // namespace orvanta
