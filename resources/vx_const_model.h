/*
 * Supplies the wording for report objects, streams, access to properties by name, band kinds and
 * the designer's menu entries. The texts are plain constants that share the namespace vx_const
 * with the other subsystems' headers, and vx_const.h includes them together, so a name may be
 * defined only once among them. That is why "Cancel" is sdialogcancel here but sbuttoncancel and
 * scancel elsewhere. Placeholders are bare %s and %d: the caller must pass values of the right
 * kind in the order the text shows.
 */
#pragma once

// Texts of the model subsystem. Each is inline constexpr const char[]: UTF-8, letter for letter.
namespace vx_const {

// Report objects and views.
inline constexpr const char sclassobjectnotfound[] = "Class Object \"%s\" not found";
inline constexpr const char sobjectexists[] = "An object named \"%s\" already exists";
inline constexpr const char sclassnotfound[] = "Class %s not found";
inline constexpr const char spicture[] = "[Picture]";
inline constexpr const char spicturecenter[] = "Center picture";
inline constexpr const char skeepaspectratio[] = "Keep aspect ratio";
inline constexpr const char ssubreportonpage[] = "SubReport on page";
inline constexpr const char snometafile[] = "Vexlin does not support TMetafile";
// Takes the numeric type code, where sclassnotfound takes a class name.
inline constexpr const char sunknownobjecttype[] = "Unknown object type code %d";
inline constexpr const char sstreamreaderror[] = "Stream read error";
// The position asked for comes first and the stream's size second: 120 and 100 give "Stream seek
// error at position 120 of 100".
inline constexpr const char sstreamseekerror[] = "Stream seek error at position %d of %d";
inline constexpr const char sstreamstringtoolong[] = "Text of %d bytes is too long for a stream";
// The same wording as sListIndexError in the output texts; the two names differ only in letter
// case, which C++ keeps apart.
inline constexpr const char slistindexerror[] = "List index out of bounds (%d)";
inline constexpr const char spictureendinvalid[] = "Picture data end %d is outside the stream";
inline constexpr const char sunknownpicturetype[] = "Unknown picture type %d";
inline constexpr const char scontrolsettingscount[] = "A control record holds %d settings";

// Dialog pages.
inline constexpr const char sdialogok[] = "OK";
inline constexpr const char sdialogcancel[] = "Cancel";

// Property access by name.
inline constexpr const char spropertynotfound[] = "??";
inline constexpr const char spropertyobject[] = "Object \"%s\" not implemented";
// The placeholder is the value's text, not the name of the property it was meant for.
inline constexpr const char sunknownenum[] = "Unknown enumeration value: \"%s\"";
inline constexpr const char snosuchproperty[] = "Property \"%s\" does not exist";
inline constexpr const char sreadonlyproperty[] = "Property \"%s\" is read-only";
inline constexpr const char swrongpropertykind[] = "Property \"%s\" is not of that kind";
// The refused value comes before the property's name, while the neighbouring property texts take
// the name alone: "abc" and "Width" give "abc" is not a valid value for property "Width".
inline constexpr const char sinvalidpropertyvalue[] =
    "\"%s\" is not a valid value for property \"%s\"";

// Band kinds, by ordinal.
inline constexpr const char sbandreporttitle[] = "Report title";
// Counted from zero, the title is 0, this summary 1 and "None" 22. These are separate constants,
// so their order here only records the ordinals: code that finds a kind's text by number needs its
// own list in this same order.
inline constexpr const char sbandreportsummary[] = "Report summary";
inline constexpr const char sbandpageheader[] = "Page header";
inline constexpr const char sbandpagefooter[] = "Page footer";
inline constexpr const char sbandmasterheader[] = "Master header";
inline constexpr const char sbandmasterdata[] = "Master data";
inline constexpr const char sbandmasterfooter[] = "Master footer";
inline constexpr const char sbanddetailheader[] = "Detail header";
inline constexpr const char sbanddetaildata[] = "Detail data";
inline constexpr const char sbanddetailfooter[] = "Detail footer";
inline constexpr const char sbandsubdetailheader[] = "Subdetail header";
inline constexpr const char sbandsubdetaildata[] = "Subdetail data";
inline constexpr const char sbandsubdetailfooter[] = "Subdetail footer";
inline constexpr const char sbandoverlay[] = "Overlay";
inline constexpr const char sbandcolumnheader[] = "Column header";
inline constexpr const char sbandcolumnfooter[] = "Column footer";
inline constexpr const char sbandgroupheader[] = "Group header";
inline constexpr const char sbandgroupfooter[] = "Group footer";
inline constexpr const char sbandcrossheader[] = "Cross header";
inline constexpr const char sbandcrossdata[] = "Cross data";
inline constexpr const char sbandcrossfooter[] = "Cross footer";
inline constexpr const char sbandchild[] = "Child";
// Stands last in the ordinal order, so a new kind placed before it would shift its number.
inline constexpr const char sbandnone[] = "None";

// The memo's entries in the designer's menu ("Variable format ..." is the format editor's).
inline constexpr const char sfontmenu[] = "Font ...";
inline constexpr const char swordwrap[] = "Word wrap";
inline constexpr const char swordbreak[] = "Word break";
inline constexpr const char sautosize[] = "Auto size";
inline constexpr const char shidezerovalues[] = "Hide zero values";

// Band options offered in the designer's menu.
inline constexpr const char sstretched[] = "Stretched";
inline constexpr const char sforcenewpage[] = "Force new page";
inline constexpr const char sprintifdetailempty[] = "Print if detail empty";
inline constexpr const char sbreaked[] = "Breaked";
inline constexpr const char sonfirstpage[] = "On first page";
inline constexpr const char sonlastpage[] = "On last page";
inline constexpr const char sshowonallpages[] = "Show on all pages";
inline constexpr const char sprintchildifnotvisible[] = "Print child if not visible";
inline constexpr const char skeepgrouptogether[] = "Keep group together";
inline constexpr const char skeepwithnext[] = "Keep with next";
// The wording says "child bands" where the name says children; the menu shows the wording.
inline constexpr const char skeepchildren[] = "Keep with child bands";

} // namespace vx_const
