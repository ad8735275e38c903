// The alliance of the member windows' gallery entries, for the benchmarks that fill the same windows.
#pragma once

namespace engine {
class Dictionary;
}

namespace host {

/// The player in alliance 7 at that rank (5 leads it); 0 leaves the player in no alliance.
void joinAllianceAs(int rank);
/// A member reply of that many members of every rank, the leader first.
engine::Dictionary* allianceMemberReply(int count);
/// That many applicants in the alliance controller, as the application reply leaves them.
void allianceApplicants(int count);

} // namespace host
