ControlStyleBright {}
