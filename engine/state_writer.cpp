// Live edits of published settings: the component publishes its state to a
// writer that stores the new value in the one field asked for.
#include "engine/state_writer.h"

#include "engine/component.h"

namespace engine {

namespace {

class SettingEditor final : public StateWriter {
 public:
  SettingEditor(const Component& component, std::string_view name, const FieldValue& value)
      : component_(component), name_(name), value_(value) {}
  bool stored = false;

 protected:
  void write(std::string_view name, const FieldValue&, FieldAccess, const FieldStorage* storage) override {
    if (stored || name != name_ || storage == nullptr) return;
    // Published from a local copy or from another object: not this component's setting.
    if (!component_.owns(storage->address, storage->size)) return;
    stored = storage->assign(storage->address, value_);
  }

 private:
  const Component& component_;
  std::string_view name_;
  const FieldValue& value_;
};

}  // namespace

bool editSetting(Component& component, std::string_view name, const FieldValue& value) {
  SettingEditor editor(component, name, value);
  component.publishState(editor);
  return editor.stored;
}

}  // namespace engine
