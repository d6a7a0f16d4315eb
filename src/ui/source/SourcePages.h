#pragma once
// The source pages of the import wizard: the XML source page, the URL page and the folder
// page, with their packages and controllers.
namespace pentra {

// Registers the pages with the wizard and their packages and controllers by class name.
void RegisterSourcePages();

}  // namespace pentra
