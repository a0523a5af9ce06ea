// Found before Qt's own header by every layer below the windows.
#error "QtGui: this layer is below the windows and may not use widgets (see ARCHITECTURE.md)"
