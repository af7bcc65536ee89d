// keeps an otherwise empty library linkable
