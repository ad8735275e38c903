# Empty compiler generated dependencies file for ravenmoor-host.
# This may be replaced when dependencies are built.
