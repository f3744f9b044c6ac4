#pragma once

#include <QByteArray>

#include <memory>
#include <string>

class TksObject;
class TksPage;
class TksView;
class TVxXMLConfig;

// An object's whole stored state as the template writer writes it (a small XML document with
// the object under "Object/"), so that an edit can be undone by reading the state back into the
// same object, and a deleted or pasted object can be made again from it.
QByteArray SnapshotOf(TksObject &object);

// Reads a snapshot back into the object (the same class); names are not checked meanwhile.
// Raises the template reader's error for a snapshot it cannot read.
void RestoreSnapshot(TksObject &object, const QByteArray &snapshot);

// A view made from a snapshot and appended to the page; its name is the stored one, unchecked.
// Raises the reader's error (an unknown class, a bad value); nothing stays on the page then.
TksView &CreateFromSnapshot(TksPage &page, const QByteArray &snapshot);

// The same from an object stored under path of any store (the clipboard's); no FinishLoading.
TksView &CreateFromConfig(TksPage &page, TVxXMLConfig &config, const std::string &path);

// The class and the name a snapshot holds, without making the object.
std::string SnapshotClassName(const QByteArray &snapshot);
std::string SnapshotObjectName(const QByteArray &snapshot);

// A page with its objects, as the page list of a template holds it, and the page made from it
// (not yet in any page list).
QByteArray PageSnapshotOf(TksPage &page);
std::unique_ptr<TksPage> CreatePageFromSnapshot(const QByteArray &snapshot);
