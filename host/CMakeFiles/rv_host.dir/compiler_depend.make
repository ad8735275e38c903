# Empty compiler generated dependencies file for rv_host.
# This may be replaced when dependencies are built.
