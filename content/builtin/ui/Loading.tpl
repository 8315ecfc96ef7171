// The loading overlay every UI root shows while the session loads: the state text, an advice
// line, a progress bar while packages download or a scrolling strip, and the warning that
// offers a restart when content takes too long.
{"name": "Loading", "components": [{"type": "UIPanel"}, {"type": "LoadingMenu",
   "loadingProgress": "Bar/Fill", "loadingAnim": "Strip", "advice": "Advice",
   "loadingLabel": "State", "warning": "Warning"}],
 "children": [
  {"name": "Backdrop", "components": [{"style": "ui.backdrop", "width": 2400, "height": 1400, "color": [0.06, 0.09, 0.13, 1], "depth": 0}]},
  {"name": "Title", "position": [0, 96, 0], "components": [{"style": "ui.text.title", "text": "VEXA", "fontSize": 56, "depth": 2}]},
  {"name": "State", "position": [0, -24, 0], "components": [{"style": "ui.text", "text": "", "depth": 2}, {"type": "MoxLocalize", "key": "ui_loading"}]},
  {"name": "Bar", "position": [0, -72, 0], "components": [{"style": "ui.bar.track", "width": 480, "height": 12, "depth": 1}], "children": [
    {"name": "Fill", "position": [-240, 0, 0], "components": [{"style": "ui.bar.money", "width": 480, "height": 12, "kind": "Filled", "depth": 2}]}
  ]},
  {"name": "Strip", "position": [0, -72, 0], "components": [{"type": "UITexture", "texture": "Planks", "width": 480, "height": 12, "color": [1, 0.714, 0.153, 0.9], "depth": 1}]},
  {"name": "Advice", "position": [0, -136, 0], "components": [{"style": "ui.text.quiet", "text": "", "alignment": "Center", "overflow": "ResizeHeight", "width": 720, "depth": 2}]},
  {"name": "Warning", "active": false, "position": [0, -216, 0], "children": [
    {"name": "Text", "position": [0, 28, 0], "components": [{"style": "ui.text.danger", "fontSize": 16, "text": "", "depth": 2}, {"type": "MoxLocalize", "key": "ui_loading_slow"}]},
    {"name": "Restart", "position": [0, -16, 0], "components": [{"style": "ui.button.danger", "width": 208, "height": 44, "depth": 2}, {"type": "UICollider"},
       {"style": "ui.press", "onClick": [{"target": ".", "method": "onRestartClick"}]}], "children": [
      {"name": "Label", "components": [{"style": "ui.text.button", "fontSize": 18, "text": "", "depth": 3}, {"type": "MoxLocalize", "key": "ui_restart"}]}
    ]}
  ]}
 ]}
