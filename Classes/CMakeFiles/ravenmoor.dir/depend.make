# Empty dependencies file for ravenmoor.
# This may be replaced when dependencies are built.
