#pragma once
// Registers the set-table page with its packages and controllers under the names the
// wizard object factory asks for.
namespace pentra {

void RegisterDestinationClasses();

}  // namespace pentra
